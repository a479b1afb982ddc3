#include "almanac/GzipStream.h"

#include "almanac/CDataFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace
{

constexpr std::size_t kFileBufferSize = std::size_t{64} << 10;
// zlib counts its buffers in 32 bits.
constexpr std::size_t kLargestPiece = std::size_t{1} << 30;
constexpr std::uint8_t kGzipMagic0 = 0x1f;
constexpr std::uint8_t kGzipMagic1 = 0x8b;
// Window bits for inflateInit2: the largest window, with a gzip header and trailer.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

} // namespace

GzipStream::GzipStream(std::uint64_t limit) : limit_(limit), zlib_(std::make_unique<z_stream_s>()) {}

GzipStream::~GzipStream()
{
    if (zlibReady_)
        inflateEnd(zlib_.get());
}

bool GzipStream::OpenFile(const std::string& path, std::string& error)
{
    if (!file_.Open(path)) {
        error = FileOpenErrorText(path, file_.Error());
        end_ = End::Damaged;
        return false;
    }
    fromFile_ = true;
    fileBuffer_.resize(kFileBufferSize);
    inputPos_ = inputEnd_ = fileBuffer_.data();
    Start();
    return true;
}

void GzipStream::OpenMemory(const std::uint8_t* data, std::size_t size)
{
    inputPos_ = data;
    inputEnd_ = data + size;
    Start();
}

void GzipStream::Start()
{
    end_ = End::None;
    FillInput(2);
    compressed_ = PendingInput() >= 2 && inputPos_[0] == kGzipMagic0 && inputPos_[1] == kGzipMagic1;
    if (!compressed_)
        return;
    *zlib_ = z_stream_s{};
    zlibReady_ = inflateInit2(zlib_.get(), kGzipWindowBits) == Z_OK;
    if (!zlibReady_)
        end_ = End::Damaged;
}

void GzipStream::FillInput(std::size_t wanted)
{
    if (!fromFile_ || PendingInput() >= wanted)
        return;
    const std::size_t pending = PendingInput();
    std::memmove(fileBuffer_.data(), inputPos_, pending);
    inputPos_ = fileBuffer_.data();
    inputEnd_ = inputPos_ + pending;
    while (PendingInput() < wanted) {
        const std::size_t room = fileBuffer_.size() - PendingInput();
        const std::size_t got = file_.Read(fileBuffer_.data() + PendingInput(), room);
        if (got == 0)
            break;
        inputEnd_ += got;
    }
}

std::size_t GzipStream::Read(char* into, std::size_t capacity)
{
    if (end_ != End::None || capacity == 0)
        return 0;
    if (givenOut_ == limit_) {
        // One byte more tells a stream that ends at the limit from one that goes on past it.
        char probe = 0;
        if ((compressed_ ? Inflate(&probe, 1) : ReadPlain(&probe, 1)) > 0)
            end_ = End::Limit;
        return 0;
    }
    const std::size_t allowed =
        static_cast<std::size_t>(std::min<std::uint64_t>({capacity, limit_ - givenOut_, kLargestPiece}));
    const std::size_t count = compressed_ ? Inflate(into, allowed) : ReadPlain(into, allowed);
    givenOut_ += count;
    return count;
}

std::size_t GzipStream::ReadPlain(char* into, std::size_t capacity)
{
    std::size_t count = std::min(PendingInput(), capacity);
    std::memcpy(into, inputPos_, count);
    inputPos_ += count;
    if (count == 0 && fromFile_)
        count = file_.Read(into, capacity);
    if (count == 0)
        end_ = file_.Failed() ? End::Damaged : End::Complete;
    return count;
}

std::size_t GzipStream::Inflate(char* into, std::size_t capacity)
{
    z_stream_s& z = *zlib_;
    z.next_out = reinterpret_cast<Bytef*>(into);
    z.avail_out = static_cast<uInt>(capacity);
    while (z.avail_out > 0 && end_ == End::None) {
        FillInput(1);
        if (PendingInput() == 0) {
            end_ = file_.Failed() ? End::Damaged : End::Cut;
            break;
        }
        z.next_in = const_cast<Bytef*>(inputPos_);
        z.avail_in = static_cast<uInt>(std::min(PendingInput(), kLargestPiece));
        const int status = inflate(&z, Z_NO_FLUSH);
        inputPos_ = z.next_in;
        if (status == Z_STREAM_END) {
            if (NextMemberFollows())
                inflateReset(&z);
            else
                end_ = End::Complete;
        } else if (status != Z_OK) {
            end_ = End::Damaged;
        }
    }
    return capacity - z.avail_out;
}

// Bytes after the last member that do not start another one (padding some tools leave) are ignored,
// as gzip itself does.
bool GzipStream::NextMemberFollows()
{
    FillInput(2);
    return PendingInput() >= 2 && inputPos_[0] == kGzipMagic0 && inputPos_[1] == kGzipMagic1;
}
