// kelo-spi-host: runs one call of a reader plug-in in a process of its own
// and writes the reply for the editor (see PluginProtocol.h). Whatever the
// plug-in does wrong ends here: a crash or a hang costs this process only.
#include "kelo/document/formats/BitmapRows.h"
#include "kelo/document/formats/plugins/PluginProtocol.h"
#include "kelo/document/formats/plugins/ReaderPlugin.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using kelo::spi::ReplyWriter;

using InfoFunction = int (*)(int, char*, int);
using SupportedFunction = int (*)(const char*, const unsigned char*, size_t);
using PictureFunction = int (*)(const char*, long, unsigned int, void**, void**, KeloProgressCallback, long);

bool send(const ReplyWriter& reply) {
    const std::string& bytes = reply.bytes();
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(kelo::spi::kReplyDescriptor, bytes.data() + at, bytes.size() - at);
        if (n <= 0) return false;
        at += std::size_t(n);
    }
    return true;
}

// Up to KELO_PLUGIN_HEAD_BYTES of the file from `offset`.
std::string head(const char* path, long offset) {
    std::string bytes(KELO_PLUGIN_HEAD_BYTES, '\0');
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return {};
    std::size_t n = 0;
    if (std::fseek(f, offset, SEEK_SET) == 0) n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(n);
    return bytes;
}

int info(void* library) {
    auto getInfo = reinterpret_cast<InfoFunction>(::dlsym(library, "GetPluginInfo"));
    std::uint32_t found = getInfo ? kelo::spi::kHasInfo : 0;
    if (::dlsym(library, "IsSupported")) found |= kelo::spi::kHasSupported;
    if (::dlsym(library, "GetPicture")) found |= kelo::spi::kHasPicture;
    std::string strings[kelo::spi::kMaxInfoStrings];
    int count = 0;
    while (getInfo && count < kelo::spi::kMaxInfoStrings) {
        char buffer[kelo::spi::kInfoBuffer] = {};
        if (getInfo(count, buffer, int(sizeof buffer - 1)) <= 0) break;
        buffer[sizeof buffer - 1] = '\0';
        strings[count++] = std::string(buffer, ::strnlen(buffer, sizeof buffer - 1));
    }
    ReplyWriter reply;
    reply.u32(found);
    reply.u32(std::uint32_t(count));
    for (int i = 0; i < count; ++i) reply.block(strings[i].data(), strings[i].size());
    return send(reply) ? 0 : 1;
}

int supported(void* library, const char* path) {
    auto isSupported = reinterpret_cast<SupportedFunction>(::dlsym(library, "IsSupported"));
    std::uint32_t where = 0;
    for (const long offset : {0L, 128L}) {
        const std::string bytes = head(path, offset);
        if (isSupported && isSupported(path, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
            where = offset == 0 ? 1 : 2;
            break;
        }
    }
    ReplyWriter reply;
    reply.u32(where);
    return send(reply) ? 0 : 1;
}

int picture(void* library, const char* path, long offset) {
    auto getPicture = reinterpret_cast<PictureFunction>(::dlsym(library, "GetPicture"));
    void* info = nullptr;
    void* bits = nullptr;
    const int result = getPicture ? getPicture(path, offset, 0, &info, &bits, nullptr, 0) : -1;
    ReplyWriter reply;
    reply.u32(std::uint32_t(result));
    if (result == KELO_PLUGIN_OK) {
        if (!info) {
            reply.u32(kelo::spi::kNoBlock);
        } else {
            // The header, then as much of the colour table as it names (at most 256 entries).
            KeloBitmapInfoHeader h;
            std::memcpy(&h, info, sizeof h);
            const int depth = h.bitCount;
            const std::uint32_t colours =
                depth >= 1 && depth <= 8 ? (h.clrUsed ? (h.clrUsed < 256 ? h.clrUsed : 256) : 1u << depth) : 0;
            const std::uint32_t tableAt = h.size >= sizeof h && h.size <= 4096 ? h.size : std::uint32_t(sizeof h);
            std::string block(reinterpret_cast<const char*>(&h), sizeof h);
            block.append(static_cast<const char*>(info) + tableAt, 4 * std::size_t(colours));
            reply.block(block.data(), block.size());
        }
        if (!bits || !info) {
            reply.u32(kelo::spi::kNoBlock);
        } else {
            KeloBitmapInfoHeader h;
            std::memcpy(&h, info, sizeof h);
            const long height = h.height < 0 ? -long(h.height) : long(h.height);
            const bool sound = (h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8) && h.width >= 1 &&
                               h.width <= 4000 && height >= 1 && height <= 4000;
            const std::size_t size =
                sound ? std::size_t(kelo::bitmapStride(std::uint64_t(h.width), h.bitCount)) * std::size_t(height) : 0;
            reply.block(bits, size);
        }
        std::free(info);
        std::free(bits);
    }
    return send(reply) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // A plug-in that runs away with memory fails here, not in the machine.
    rlimit memory{rlim_t(4) << 30, rlim_t(4) << 30};
    ::setrlimit(RLIMIT_AS, &memory);
    if (argc < 3) return 2;
    const std::string call = argv[1];
    void* library = ::dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (call == "info") {
        if (!library) {
            ReplyWriter reply;
            reply.u32(0);
            reply.u32(0);
            return send(reply) ? 0 : 1;
        }
        return info(library);
    }
    if (!library) return 3;
    if (call == "supported" && argc >= 4) return supported(library, argv[3]);
    if (call == "picture" && argc >= 5) return picture(library, argv[3], std::strtol(argv[4], nullptr, 10));
    return 2;
}
