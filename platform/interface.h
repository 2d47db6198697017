#pragma once

/// Marks a class whose type information must be one across libraries, so that `dynamic_cast` finds it.
#define KV_INTERFACE __attribute__((visibility("default")))

/// Marks a function that other libraries or the host look up by its plain name.
#define KV_ENTRY_POINT extern "C" __attribute__((visibility("default")))
