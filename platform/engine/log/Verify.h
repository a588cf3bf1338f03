#pragma once
// VERIFY(condition) states an invariant: when it fails, the program itself is wrong.
// A development build logs the condition with its file and line, then aborts where the
// fault is; a release build logs that once and goes on, so the code after a VERIFY still
// leaves a safe value. VERIFY_NOT_REACHED() marks a place the program must never get to.
namespace engine::log {

// The macros' failure path; returns only in release builds.
void VerifyFailed(const char* check, const char* file, unsigned line);

}  // namespace engine::log

#define VERIFY(condition) \
    ((condition) ? void(0) : ::engine::log::VerifyFailed("VERIFY(" #condition ")", __FILE__, __LINE__))
#define VERIFY_NOT_REACHED() ::engine::log::VerifyFailed("VERIFY_NOT_REACHED()", __FILE__, __LINE__)
