#pragma once

/// Left to itself, the C library's allocator holds on to the memory of every picture that was ever decoded.
namespace vantrel::allocator {

/// Has large blocks go back to the system as they are freed, and keeps the little that every frame takes again.
void tune();
/// Gives back the gaps between the blocks in use as well. Taking them again can cost a frame or two.
void release_gaps();

}  // namespace vantrel::allocator
