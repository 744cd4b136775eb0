/*
 * Vets an address and hands it to the desktop's opener as a single argument. Open calls IsAllowed
 * before it touches the launcher, so a refused address starts no process.
 */
#include "platform/app/UrlOpener.h"

#include <cctype>

#include "platform/core/Log.h"

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only text is lowered, so prefix has to be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view address) {
    size_t rest;
    if (StartsWithNoCase(address, "http://")) {
        rest = 7;
    } else if (StartsWithNoCase(address, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    if (address.size() == rest) return false;
    for (char c : address) {
        // Where char is signed, the cast keeps UTF-8 bytes from 0x80 up out of the control range;
        // 0xC3 would otherwise be -61 and count as below 0x20.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool UrlOpener::Open(std::string_view address, IProcessLauncher& launcher) {
    if (!IsAllowed(address)) {
        Log::Error("OpenURL refused '" + std::string(address) +
                   "': only http and https addresses are opened");
        return false;
    }
    if (!launcher.Launch({kOpenerProgram, std::string(address)})) {
        Log::Error("OpenURL could not start " + std::string(kOpenerProgram) + " for '" +
                   std::string(address) + "'");
        return false;
    }
    return true;
}

}  // namespace platform
