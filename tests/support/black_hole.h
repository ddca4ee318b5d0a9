#pragma once

#include <vector>

// A loopback port whose accept queue is full, so that a connection attempt
// to it hangs until the caller gives up.
struct BlackHole
{
    BlackHole();
    ~BlackHole();
    BlackHole(const BlackHole &) = delete;
    BlackHole &operator=(const BlackHole &) = delete;

    int port = 0;

private:
    int listener_;
    std::vector<int> fillers_;
};
