#pragma once

// Included first by the files that drive JUCE's animated positions: GCC 12 takes the iterator JUCE's
// listener list registers while it calls its listeners for a dangling pointer once those calls are inlined
// at -O2, though the iterator unregisters itself before it goes. The warning is off from here to the end
// of the file that includes this.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
