#pragma once

#include "core/frame.h"

#include <QByteArray>
#include <vector>

// What a type's gateway-file frame must be, worked out by hand from the type's file layout. Each
// type's file test states its frames with expectFrame(); the frame suite checks every stated
// frame the same way: first line, filler, Modbus block at its offset, time-out bounds, own part
// and the checksum in front.
namespace orv::test {

struct ExpectedFrame {
    const char* name;                     // the test's name: the type, and the version where it has several
    const core::FrameVariant& (*frame)(); // the type's frame
    int blockAt;                          // the Modbus block's offset
    int blockLength;
    int tailAt;    // what follows the block
    int ownPartAt; // the content's length when the type has no part of its own
    bool ownPart;
    const char* headerStart; // the first line up to the date
    QByteArray filler;       // from byte 64 to the block, as the sample values fill it
    char linePad = ' ';      // what fills the first line after the date, before CR LF
    QByteArray lineEnd = {}; // the first line's bytes after the date where they are not padding
};

inline std::vector<ExpectedFrame>& expectedFrames()
{
    static std::vector<ExpectedFrame> all;
    return all;
}

// Adds `e` to the frames the frame suite checks; true, so that a file test can state it as a
// constant at namespace scope.
inline bool expectFrame(ExpectedFrame e)
{
    expectedFrames().push_back(std::move(e));
    return true;
}

} // namespace orv::test
