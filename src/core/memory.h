#pragma once

/// Hands memory the program freed back to the system where the allocator still holds it
/// (after a large structure went, such as the window's QML engine). Answers whether any was.
bool returnFreedMemory();
