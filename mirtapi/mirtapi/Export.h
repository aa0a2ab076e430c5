#pragma once

// Symbols of the host interface library and of plug-in entry points are the
// only ones with default visibility; everything else is built hidden.
#define MIRTAPI_EXPORT __attribute__((visibility("default")))
#define MIRT_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
