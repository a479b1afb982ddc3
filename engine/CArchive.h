#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The little-endian serialisation format of the site files: numbers, element counts, length-prefixed
// strings and class tags of serialised objects. A storing archive appends to a byte vector; a loading
// archive reads from bytes in memory, checks every read against the end and fails instead of reading
// past it. Once a read has failed every later read fails too.
class CArchive
{
  public:
    static CArchive Storing() { return CArchive(true, {}); }
    // The bytes must outlive the archive.
    static CArchive Loading(std::span<const std::uint8_t> bytes) { return CArchive(false, bytes); }
    static CArchive Loading(std::vector<std::uint8_t>&&) = delete;

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    // Storing: the bytes written so far.
    const std::vector<std::uint8_t>& Bytes() const { return stored_; }
    // Loading: the bytes not read yet, and whether a read has failed.
    std::size_t Remaining() const { return loaded_.size() - position_; }
    bool Failed() const { return failed_; }

    void WriteU8(std::uint8_t v);
    void WriteU16(std::uint16_t v);
    void WriteU32(std::uint32_t v);
    void WriteI32(std::int32_t v);
    void WriteF64(double v);
    // An element count: u16, or 0xFFFF and a u32 for counts from 0xFFFF up.
    void WriteCount(std::uint32_t count);
    // One byte per character after a prefix: u8 n below 255, else 0xFF and a u16 n below 0xFFFE,
    // else 0xFF, 0xFFFF and a u32 n.
    void WriteString(std::string_view text);
    // The tag before an object's data: the first object of a class in this archive defines the class
    // (0xFFFF, schema u16, name length u16, name); later ones refer to it (0x8000 | class index).
    void WriteObjectHeader(std::string_view className, std::uint16_t schema);

    bool ReadU8(std::uint8_t& v);
    bool ReadU16(std::uint16_t& v);
    bool ReadU32(std::uint32_t& v);
    bool ReadI32(std::int32_t& v);
    bool ReadF64(double& v);
    // Fails as well when `count` elements of at least `minBytesPerElement` bytes cannot fit in the
    // bytes left, so that a damaged count never sizes an allocation.
    bool ReadCount(std::uint32_t& count, std::size_t minBytesPerElement);
    bool ReadString(std::string& text);
    // Fails unless the header introduces an object of `className` with `schema` (a new-class tag or
    // a reference to that class defined earlier in the archive).
    bool ReadObjectHeader(std::string_view className, std::uint16_t schema);

  private:
    CArchive(bool storing, std::span<const std::uint8_t> bytes) : storing_(storing), loaded_(bytes) {}

    // The next `count` loaded bytes, or nullptr (and the archive failed) when fewer are left.
    const std::uint8_t* Take(std::size_t count);
    bool Fail();
    // Index given to the next class or object, counted as the format counts them from 1.
    std::uint32_t NextMapIndex() { return mapCount_++; }
    const std::pair<std::uint32_t, std::string>* FindClass(std::string_view className) const;

    bool storing_;
    std::vector<std::uint8_t> stored_;
    std::span<const std::uint8_t> loaded_;
    std::size_t position_ = 0;
    bool failed_ = false;
    std::uint32_t mapCount_ = 1;
    std::vector<std::pair<std::uint32_t, std::string>> classes_; // map index and class name
};
