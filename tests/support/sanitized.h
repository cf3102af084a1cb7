// PONDERON_SANITIZED is defined in a build under AddressSanitizer or
// ThreadSanitizer (g++ and clang name them differently). Tests of memory
// limits and of memory given back skip what such a build cannot show: the
// sanitizers reserve address space of their own and keep freed memory.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PONDERON_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PONDERON_SANITIZED 1
#endif
#endif
