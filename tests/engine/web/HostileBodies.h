#pragma once
// Answers a hostile server sends, and the measure of what they cost: a gzip body that
// expands a thousandfold, and the process's peak memory.
#include <sys/resource.h>
#include <zlib.h>

#include <cstdint>
#include <string>

namespace engine::testsupport {

// A valid gzip body of `megabytes` MB of zeros, about a thousandth of that on the wire.
// Each megabyte is deflated after a full flush, which resets the compressor, so every
// megabyte after the first has the same bytes and only one needs compressing.
inline std::string GzipOfZeros(unsigned megabytes) {
    const std::string zeros(1 << 20, '\0');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_RLE);  // 15 + 16: with the gzip wrapping
    auto deflate = [&](int flush) {
        std::string out(zeros.size(), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = flush == Z_FINISH ? 0 : static_cast<uInt>(zeros.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        ::deflate(&z, flush);
        out.resize(out.size() - z.avail_out);
        return out;
    };
    std::string body = deflate(Z_FULL_FLUSH);
    const std::string repeated = deflate(Z_FULL_FLUSH);
    std::string end = deflate(Z_FINISH);
    deflateEnd(&z);
    for (unsigned i = 1; i < megabytes; ++i) body += repeated;

    // The trailer holds the CRC and length of everything, not of the two megabytes compressed.
    const uLong one = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    uLong crc = one;
    for (unsigned i = 1; i < megabytes; ++i)
        crc = crc32_combine(crc, one, static_cast<z_off_t>(zeros.size()));
    const std::uint32_t length = megabytes << 20;
    end.resize(end.size() - 8);
    for (std::uint32_t word : {static_cast<std::uint32_t>(crc), length})
        for (int shift = 0; shift < 32; shift += 8) end += static_cast<char>(word >> shift & 0xFF);
    return body + end;
}

// The most resident memory the process has had, in bytes.
inline std::uint64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

}  // namespace engine::testsupport
