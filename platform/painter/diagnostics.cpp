/*
 * Sends each message to the engine log when one is set, and otherwise prints it to standard error,
 * where errors and warnings look the same.
 */
#include "platform/painter/diagnostics.h"

#include <cstdio>

#include "platform/engine/log.h"

namespace painter {

void Diagnostics::error(std::string_view text) {
    if (log_) {
        log_->error(text);
    } else {
        // The explicit length is needed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "tidepool: %.*s\n", static_cast<int>(text.size()), text.data());
    }
}

void Diagnostics::warning(std::string_view text) {
    if (log_) {
        log_->warning(text);
    } else {
        std::fprintf(stderr, "tidepool: %.*s\n", static_cast<int>(text.size()), text.data());
    }
}

}  // namespace painter
