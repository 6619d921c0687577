#pragma once

#include <QByteArray>
#include <cstdint>

// Numbers read from the bytes of a file as the tests state them.
namespace orv::test {

// The signed 32-bit little-endian number at `at`.
inline std::int64_t int32At(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return static_cast<std::int32_t>(v);
}

} // namespace orv::test
