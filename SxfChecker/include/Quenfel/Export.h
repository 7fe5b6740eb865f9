/*
 * Exports the marked names from the shared library, or imports them on Windows unless
 * QUENFEL_BUILDING is defined.
 */
#pragma once

#if !defined(_WIN32)
#define QUENFEL_API __attribute__((visibility("default")))
#elif defined(QUENFEL_BUILDING)
#define QUENFEL_API __declspec(dllexport)
#else
#define QUENFEL_API __declspec(dllimport)
#endif
