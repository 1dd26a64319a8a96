#pragma once

#include <string>

// Puts the test process into a network namespace of its own: loopback up and able to multicast,
// routes only for the sACN groups of universes 1-255 and of universe discovery, so every other
// address (10.255.255.1, the group of universe 1000) has no route. Call from SetUp, before the
// test starts a thread; false, with the reason, when the system does not permit it.
bool EnterPrivateNetwork(std::string& why);
