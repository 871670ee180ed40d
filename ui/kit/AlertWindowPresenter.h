#pragma once

// Makes the platform's alerts appear as alert windows over the front-most screen: one button per entry
// (the cancel one answers the escape key, the first other one the return key), shown without waiting; the
// tapped button reaches the alert's handler. The application window installs it while it runs (and puts the
// default presenter back when it closes).
void installAlertWindowPresenter();
