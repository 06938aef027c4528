#pragma once
#include <cstddef>

namespace platform {

/// Blocks this large and larger are mapped on their own and go back to the system when freed.
constexpr size_t LargeBlockBytes = size_t{128} << 10;

/// How the process's heap gives memory back, set once a program that opens the game's window has
/// shown its first frame (start-up makes and lets go of many pictures, and is quicker reusing
/// heap blocks for them). What the heap holds free is given back at once, and from then on
/// blocks of `LargeBlockBytes` and more (pictures, their scaled and turned copies, drawn texts)
/// are returned to the system as soon as they are freed. The C library's own rule raises that
/// threshold to the largest block freed so far, after which blocks up to that size come from the
/// heap, whose freed space stays resident: drawing in software, pictures made, copied and let go
/// left a fifth of the window's memory resident and unused. Does nothing where the C library has
/// no such setting.
void ReturnLargeBlocksWhenFreed();

}  // namespace platform
