#pragma once

// The real-time guard of a test executable that links RealTimeGuard.cpp:
// while one is alive, every allocation and every blocking mutex lock of the
// thread that made it is counted, and the test that armed it expects none.
class RealTimeGuard
{
public:
    RealTimeGuard();
    ~RealTimeGuard();
    RealTimeGuard(const RealTimeGuard&) = delete;
    RealTimeGuard& operator=(const RealTimeGuard&) = delete;

    int allocations() const;
    int mutexLocks() const;
};
