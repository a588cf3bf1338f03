#pragma once
// VERIFY(condition) states an invariant: when it fails, the program itself is wrong.
// A development build logs the condition with its file and line, then aborts where the
// fault is; a release build logs that once and goes on, so the code after a VERIFY still
// leaves a safe value. VERIFY_NOT_REACHED() marks a place the program must never get to.
#include <source_location>

namespace engine::log {

// The macros' failure path; returns only in release builds.
void VerifyFailed(const char* check, std::source_location where);

}  // namespace engine::log

#define VERIFY(condition)  \
    ((condition) ? void(0) \
                 : ::engine::log::VerifyFailed("VERIFY(" #condition ")", std::source_location::current()))
#define VERIFY_NOT_REACHED() \
    ::engine::log::VerifyFailed("VERIFY_NOT_REACHED()", std::source_location::current())
