/** @file wal_check.cpp Walking a WAL file's frames with SQLite's own checksums. */
#include "platform/store/wal_check.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace quill::store {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint32_t kMagicLittle = 0x377f0682;  // checksums over little-endian words
constexpr uint32_t kMagicBig = 0x377f0683;     // over big-endian words

uint32_t Big32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

/** The WAL checksum: pairs of 32-bit words folded into two running sums. */
void Checksum(bool bigEndian, const unsigned char* data, size_t size, uint32_t& s0, uint32_t& s1) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const uint32_t a = bigEndian ? Big32(data + i)
                                     : (uint32_t{data[i]} | (uint32_t{data[i + 1]} << 8) |
                                        (uint32_t{data[i + 2]} << 16) | (uint32_t{data[i + 3]} << 24));
        const uint32_t b = bigEndian ? Big32(data + i + 4)
                                     : (uint32_t{data[i + 4]} | (uint32_t{data[i + 5]} << 8) |
                                        (uint32_t{data[i + 6]} << 16) | (uint32_t{data[i + 7]} << 24));
        s0 += a + s1;
        s1 += b + s0;
    }
}

}  // namespace

std::optional<std::string> DamagedJournal(const std::filesystem::path& walFile) {
    std::ifstream in(walFile, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> wal{std::istreambuf_iterator<char>(in), {}};
    if (wal.size() < kHeaderSize) return std::nullopt;
    const unsigned char* h = wal.data();
    const uint32_t magic = Big32(h);
    uint32_t pageSize = Big32(h + 8);
    if (pageSize == 1) pageSize = 65536;
    const bool pageSizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    const bool bigEndian = magic == kMagicBig;
    uint32_t s0 = 0, s1 = 0;
    if (magic == kMagicLittle || magic == kMagicBig) Checksum(bigEndian, h, 24, s0, s1);
    const bool headerOk = (magic == kMagicLittle || magic == kMagicBig) && Big32(h + 4) == 3007000 &&
                          pageSizeOk && s0 == Big32(h + 24) && s1 == Big32(h + 28);
    if (!headerOk) {
        // SQLite ignores the whole journal then; frames behind it mean commits were lost.
        return wal.size() >= kHeaderSize + kFrameHeaderSize + 512
                   ? std::optional<std::string>("the header of its journal is damaged")
                   : std::nullopt;
    }
    const size_t frameSize = kFrameHeaderSize + pageSize;
    const size_t frames = (wal.size() - kHeaderSize) / frameSize;
    const uint32_t salt1 = Big32(h + 16), salt2 = Big32(h + 20);
    auto ofThisJournal = [&](const unsigned char* f) {
        return Big32(f + 8) == salt1 && Big32(f + 12) == salt2;
    };
    size_t good = 0;
    for (; good < frames; ++good) {
        const unsigned char* f = h + kHeaderSize + good * frameSize;
        if (!ofThisJournal(f) || Big32(f) == 0) break;
        Checksum(bigEndian, f, 8, s0, s1);
        Checksum(bigEndian, f + kFrameHeaderSize, pageSize, s0, s1);
        if (s0 != Big32(f + 16) || s1 != Big32(f + 20)) break;
    }
    // Frames of an older round of the journal (other salts) are left over by design; a later
    // frame of this round after a bad one is not.
    size_t lost = 0;
    for (size_t i = good + 1; i < frames; ++i)
        if (ofThisJournal(h + kHeaderSize + i * frameSize)) ++lost;
    if (lost == 0) return std::nullopt;
    return "frame " + std::to_string(good + 1) + " of its journal is damaged and " + std::to_string(lost) +
           " later frames would be dropped";
}

}  // namespace quill::store
