/*
 * Copies the address from left to right and swaps the plain scheme wherever it occurs, not only at
 * the start; "https:" does not match and passes unchanged.
 */
#include "menu/router/SecureAddress.h"

std::string secureAddress(const std::string& address)
{
    static const std::string plain = "http:";
    std::string out;
    out.reserve(address.size() + 8);
    for (size_t i = 0; i < address.size();)
    {
        if (address.compare(i, plain.size(), plain) == 0)
        {
            out += "https:";
            i += plain.size();
        }
        else
            out.push_back(address[i++]);
    }
    return out;
}
