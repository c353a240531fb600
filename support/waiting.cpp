/*
 * Sleeping and polling helpers timed on the steady clock, so a change of the wall clock can
 * neither stretch nor cut a wait.
 */
#include "waiting.h"

#include <chrono>
#include <thread>

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool waitUntil(const std::function<bool()>& done, double seconds, double pollSeconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // done is asked at least once, even for a wait of 0 seconds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        sleepSeconds(pollSeconds);
    }
    return true;
}
