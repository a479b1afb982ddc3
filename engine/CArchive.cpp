#include "engine/CArchive.h"

#include "base/LittleEndian.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::uint16_t kBigCountTag = 0xFFFF;
constexpr std::uint8_t kLongStringTag = 0xFF;
constexpr std::uint16_t kLongerStringTag = 0xFFFF;
constexpr std::uint16_t kUnicodeStringTag = 0xFFFE;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;

} // namespace

void CArchive::WriteU8(std::uint8_t v)
{
    stored_.push_back(v);
}

void CArchive::WriteU16(std::uint16_t v)
{
    std::array<std::uint8_t, 2> b;
    LittleEndian::WriteU16(b.data(), v);
    stored_.insert(stored_.end(), b.begin(), b.end());
}

void CArchive::WriteU32(std::uint32_t v)
{
    std::array<std::uint8_t, 4> b;
    LittleEndian::WriteU32(b.data(), v);
    stored_.insert(stored_.end(), b.begin(), b.end());
}

void CArchive::WriteI32(std::int32_t v)
{
    WriteU32(static_cast<std::uint32_t>(v));
}

void CArchive::WriteF64(double v)
{
    std::array<std::uint8_t, 8> b;
    LittleEndian::WriteF64(b.data(), v);
    stored_.insert(stored_.end(), b.begin(), b.end());
}

void CArchive::WriteCount(std::uint32_t count)
{
    if (count < kBigCountTag) {
        WriteU16(static_cast<std::uint16_t>(count));
        return;
    }
    WriteU16(kBigCountTag);
    WriteU32(count);
}

void CArchive::WriteString(std::string_view text)
{
    const std::size_t length = text.size();
    if (length < kLongStringTag) {
        WriteU8(static_cast<std::uint8_t>(length));
    } else {
        WriteU8(kLongStringTag);
        if (length < kUnicodeStringTag) {
            WriteU16(static_cast<std::uint16_t>(length));
        } else {
            WriteU16(kLongerStringTag);
            WriteU32(static_cast<std::uint32_t>(length));
        }
    }
    stored_.insert(stored_.end(), text.begin(), text.end());
}

void CArchive::WriteObjectHeader(std::string_view className, std::uint16_t schema)
{
    if (const auto* known = FindClass(className)) {
        WriteU16(static_cast<std::uint16_t>(kClassTag | known->first));
    } else {
        WriteU16(kNewClassTag);
        WriteU16(schema);
        WriteU16(static_cast<std::uint16_t>(className.size()));
        stored_.insert(stored_.end(), className.begin(), className.end());
        classes_.emplace_back(NextMapIndex(), className);
    }
    NextMapIndex(); // the object itself
}

const std::uint8_t* CArchive::Take(std::size_t count)
{
    if (failed_ || count > Remaining()) {
        failed_ = true;
        return nullptr;
    }
    const std::uint8_t* p = loaded_.data() + position_;
    position_ += count;
    return p;
}

bool CArchive::Fail()
{
    failed_ = true;
    return false;
}

bool CArchive::ReadU8(std::uint8_t& v)
{
    const std::uint8_t* p = Take(1);
    if (p)
        v = *p;
    return p != nullptr;
}

bool CArchive::ReadU16(std::uint16_t& v)
{
    const std::uint8_t* p = Take(2);
    if (p)
        v = LittleEndian::ReadU16(p);
    return p != nullptr;
}

bool CArchive::ReadU32(std::uint32_t& v)
{
    const std::uint8_t* p = Take(4);
    if (p)
        v = LittleEndian::ReadU32(p);
    return p != nullptr;
}

bool CArchive::ReadI32(std::int32_t& v)
{
    std::uint32_t u = 0;
    if (!ReadU32(u))
        return false;
    v = static_cast<std::int32_t>(u);
    return true;
}

bool CArchive::ReadF64(double& v)
{
    const std::uint8_t* p = Take(8);
    if (p)
        v = LittleEndian::ReadF64(p);
    return p != nullptr;
}

bool CArchive::ReadCount(std::uint32_t& count, std::size_t minBytesPerElement)
{
    std::uint16_t shortCount = 0;
    if (!ReadU16(shortCount))
        return false;
    count = shortCount;
    if (shortCount == kBigCountTag && !ReadU32(count))
        return false;
    if (minBytesPerElement > 0 && count > Remaining() / minBytesPerElement)
        return Fail();
    return true;
}

bool CArchive::ReadString(std::string& text)
{
    std::uint8_t shortLength = 0;
    if (!ReadU8(shortLength))
        return false;
    std::uint32_t length = shortLength;
    if (shortLength == kLongStringTag) {
        std::uint16_t longLength = 0;
        if (!ReadU16(longLength))
            return false;
        if (longLength == kUnicodeStringTag)
            return Fail(); // wide-character strings are not part of the format
        length = longLength;
        if (longLength == kLongerStringTag && !ReadU32(length))
            return false;
    }
    const std::uint8_t* p = Take(length);
    if (!p)
        return false;
    text.assign(reinterpret_cast<const char*>(p), length);
    return true;
}

bool CArchive::ReadObjectHeader(std::string_view className, std::uint16_t schema)
{
    std::uint16_t tag = 0;
    if (!ReadU16(tag))
        return false;
    if (tag == kNewClassTag) {
        std::uint16_t storedSchema = 0;
        std::uint16_t nameLength = 0;
        if (!ReadU16(storedSchema) || !ReadU16(nameLength))
            return false;
        const std::uint8_t* name = Take(nameLength);
        if (!name)
            return false;
        if (storedSchema != schema ||
            std::string_view(reinterpret_cast<const char*>(name), nameLength) != className)
            return Fail();
        classes_.emplace_back(NextMapIndex(), className);
    } else {
        // Anything but a reference to this class (a null pointer, a reference to an object already
        // read, the big-index form) never introduces a new object of it.
        const auto* known = FindClass(className);
        if ((tag & kClassTag) == 0 || !known || known->first != (tag & ~kClassTag))
            return Fail();
    }
    NextMapIndex(); // the object itself
    return true;
}

const std::pair<std::uint32_t, std::string>* CArchive::FindClass(std::string_view className) const
{
    const auto found = std::find_if(classes_.begin(), classes_.end(),
                                    [className](const auto& entry) { return entry.second == className; });
    return found != classes_.end() ? &*found : nullptr;
}
