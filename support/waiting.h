#pragma once

#include <functional>

void sleepSeconds(double seconds);
// Asks done, pollSeconds apart, until it says yes or seconds have passed;
// false on time-out.
bool waitUntil(const std::function<bool()>& done, double seconds, double pollSeconds = 0.02);
