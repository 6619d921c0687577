#pragma once

// The hourglass pointer of long operations.
namespace orv::core {

// Shows the hourglass pointer while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace orv::core
