/* Ostrel tells whether a PDF file has bookmarks, and whether every page has a thumbnail.
 *
 * The library holds one open document for the whole process, and must not be entered from two
 * threads at once. It writes its errors and warnings to the standard error stream. No exception
 * leaves it.
 */
#ifndef OSTREL_OSTREL_H
#define OSTREL_OSTREL_H

#include <stdint.h> /* NOLINT(modernize-deprecated-headers): this header is C */

#ifdef _WIN32
#define OSTREL_API /* exported by name and ordinal, through a module-definition file */
#define OSTREL_STDCALL __stdcall
#else
#define OSTREL_API __attribute__((visibility("default")))
#define OSTREL_STDCALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The results of StartPDFCheck. */
enum {
    OSTREL_OK = 0,
    OSTREL_OPEN_FAILED = 1,   /* missing, unreadable, a folder, or 2 GiB or larger */
    OSTREL_MALFORMED = 2,     /* damaged syntax, structure or compressed data */
    OSTREL_READ_FAILED = 3,   /* a stream runs past the end of the file */
    OSTREL_OUT_OF_MEMORY = 4, /* memory ran out, or the file asks for unreasonably much */
    OSTREL_UNSUPPORTED = 5    /* an unsupported filter, or a bad offset or object number */
};

/* Opens and parses a file, which stays open until EndPDFCheck. The path is in the process's 8-bit
 * code page. After a failure no document is open.
 *
 * While a document is open this does nothing and returns OSTREL_OK, whatever the path: call
 * EndPDFCheck between files.
 */
OSTREL_API int32_t OSTREL_STDCALL StartPDFCheck(const char* path);

/* 1 if the open document has pages and each has a Thumb entry. 0 if not, or if none is open. */
OSTREL_API int32_t CheckPageThumbnail(void);

/* 1 if the open document has bookmarks. 0 if not, if they cannot be read, or if none is open. */
OSTREL_API int32_t CheckDocBookmark(void);

/* Releases the open document, if there is one. So does unloading the library. */
OSTREL_API void EndPDFCheck(void);

#ifdef __cplusplus
}
#endif

#endif
