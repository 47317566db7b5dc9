// libFuzzer target for what a reader plug-in hands back: any information
// block and bits are taken or refused without reading outside them.
#include "raster_fuzz.h"
#include "kelo/base/Reporter.h"
#include "kelo/document/formats/plugins/PluginProtocol.h"
#include "kelo/document/formats/plugins/ReaderPlugins.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelo::fuzz::limitMemory();
    kelo::SilentReporter quiet;
    // A whole picture reply as the host would send it.
    const std::string reply(reinterpret_cast<const char*>(data), size);
    kelo::spi::ReplyReader reader(reply);
    reader.u32();
    bool hasInfo = false, hasBits = false;
    const std::string info = reader.block(40 + 4 * 256, hasInfo);
    const std::string bits = reader.block(std::size_t(4000) * 4000, hasBits);
    if (!reader.atEnd() || !hasInfo || !hasBits) return 0;
    kelo::IndexedImage image;
    if (kelo::pictureFromBlocks(info, bits, image, "fuzz", quiet)) kelo::fuzz::checkImage(image);
    return 0;
}
