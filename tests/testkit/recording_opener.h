// Stands in for the system's address opener: records what the game asks it to open, and refuses
// what the system's would (anything but a web address).
#pragma once

#include <string>
#include <vector>

#include "platform/services/services.h"

namespace testkit {

struct RecordingOpener : services::AddressOpener {
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* out) : opened(out) {}
    bool open(const std::string& address) override {
        if (!services::isWebAddress(address)) return false;
        opened->push_back(address);
        return true;
    }
};

}  // namespace testkit
