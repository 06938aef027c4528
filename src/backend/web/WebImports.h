#pragma once
// What the page gives the module (module "orvalith" of its imports; web/page/orvalith.js).
#include <cstddef>
#include <cstdint>

#define ORVALITH_IMPORT(name) __attribute__((import_module("orvalith"), import_name(#name)))

extern "C" {
/// localStorage: the byte length of a stored value (-1: none), kept by the page for take().
ORVALITH_IMPORT(storage_size) int32_t orvalith_storage_size(const char* name, size_t nameLength);
/// Copies the value (or the names) the last call kept into `to`.
ORVALITH_IMPORT(storage_take) void orvalith_storage_take(char* to);
/// 0, or -errno: -ENOSPC past the quota, -EACCES where storage is denied.
ORVALITH_IMPORT(storage_set) int32_t orvalith_storage_set(const char* name, size_t nameLength, const char* value,
                                                          size_t valueLength);
ORVALITH_IMPORT(storage_remove) int32_t orvalith_storage_remove(const char* name, size_t nameLength);
/// The names starting with a prefix, one a line; their byte length, kept for take().
ORVALITH_IMPORT(storage_names) int32_t orvalith_storage_names(const char* prefix, size_t prefixLength);
/// Milliseconds since 1970 (Date.now()).
ORVALITH_IMPORT(now_ms) double orvalith_now_ms();
/// Writes the clipboard (answer unknown until later; 1 when the page has a clipboard).
ORVALITH_IMPORT(clipboard_write) int32_t orvalith_clipboard_write(const char* text, size_t length);
/// Asks for the clipboard's text; the answer comes through web_clipboard_answer.
ORVALITH_IMPORT(clipboard_read) void orvalith_clipboard_read();
ORVALITH_IMPORT(open_url) void orvalith_open_url(const char* url, size_t length);
ORVALITH_IMPORT(set_busy) void orvalith_set_busy(int32_t shown);
ORVALITH_IMPORT(set_full_screen) void orvalith_set_full_screen(int32_t on);
}
