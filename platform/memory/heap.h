#pragma once
// What a long job that makes and lets go of large data in turns (a calculation step, a report of
// a print run) asks of the C library's heap, so that the memory it keeps between its parts is
// what the next part holds, not what the largest part before it held:
//
//   platform::memory::keepLargeBlocksApart();   // once, before the first part
//   for (auto& part : parts) {
//     part.run();
//     platform::memory::giveBackFreedHeap();     // between two parts
//   }
//
// Both do nothing where the C library has no such controls.
namespace platform::memory {

// Blocks of 256 KiB and more (a piece of rows read, a report's lines, a PDF writer's buffers) are
// taken from the system and given back when freed, instead of from the heap. Left to itself,
// glibc raises that size to the largest block freed (16 MiB after the PDF writer's first page)
// and with it the free room a heap keeps at its end: twice that, in each thread's heap, so that
// the heaps of the threads reading ahead stayed resident, more of them the larger the building.
// Set once for the process; calling it again does nothing more.
void keepLargeBlocksApart();

// The heap's freed room given back to the system, in every thread's heap: a part's reads spread
// the heap that the next part, holding less, would otherwise keep resident.
void giveBackFreedHeap();

}  // namespace platform::memory
