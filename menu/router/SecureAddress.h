#pragma once

#include <string>

// An address taken from a downloaded list, with every "http:" replaced by "https:".
std::string secureAddress(const std::string& address);
