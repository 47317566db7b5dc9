#include "kelo/animation/video/VideoModule.h"

#include "kelo/animation/export/ExportMessages.h"
#include "kelo/base/AtomicFile.h"
#include "kelo/base/Reporter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace kelo {
namespace {

constexpr const char* kUncompressed = "非圧縮 (フル フレーム)";
constexpr int kIoBufferSize = 1 << 16;

// 0x00RRGGBB → 5-5-5.
inline std::uint16_t rgb555(std::uint32_t c) {
    return std::uint16_t(((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x001F));
}

// The canvas pixels as libavutil knows them: indices with a palette, 5-5-5,
// or the 0x00RRGGBB words, which are B, G, R, 0 in memory.
AVPixelFormat canvasFormat(int bitsPerPixel) {
    return bitsPerPixel == 8 ? AV_PIX_FMT_PAL8 : bitsPerPixel == 16 ? AV_PIX_FMT_RGB555LE : AV_PIX_FMT_BGR0;
}

bool platformWrapper(const char* name) {
    const std::string n = name;
    for (const char* suffix : {"_amf", "_mf", "_nvenc", "_omx", "_qsv", "_vaapi", "_v4l2m2m", "_videotoolbox",
                               "_mediacodec", "_vulkan"}) {
        const std::size_t k = std::strlen(suffix);
        if (n.size() > k && n.compare(n.size() - k, k, suffix) == 0) return true;
    }
    return false;
}

bool usableEncoder(const AVCodec* codec, const AVOutputFormat* avi) {
    if (!av_codec_is_encoder(codec) || codec->type != AVMEDIA_TYPE_VIDEO || codec->id == AV_CODEC_ID_RAWVIDEO)
        return false;
    // Encoders of graphics hardware or of the system's media services are
    // left out: they are there whether or not the machine has the device.
    if (codec->capabilities & (AV_CODEC_CAP_EXPERIMENTAL | AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_HYBRID)) return false;
    if (codec->wrapper_name || avcodec_get_hw_config(codec, 0) || platformWrapper(codec->name)) return false;
    return avformat_query_codec(avi, codec->id, FF_COMPLIANCE_NORMAL) == 1;
}

class FfmpegAviWriter : public AviSampleWriter {
public:
    FfmpegAviWriter(const std::string& path, const AviFormat& format) : file_(path), format_(format) {}
    ~FfmpegAviWriter() override;

    // False after the message.
    bool open(const std::string& encoder, Reporter& reporter);
    bool writeSample(const AviPicture& picture, std::int64_t position) override;
    bool finish(std::int64_t length) override;

private:
    bool openEncoder(const AVCodec* codec);
    bool writeRaw(const AviPicture& picture, std::int64_t position);
    bool writeEncoded(const AviPicture& picture, std::int64_t position);
    // Muxes the packets the encoder has ready.
    bool drain();
    bool mux(AVPacket* packet);
    void fail(const char* text);

    static int writeBytes(void* opaque, std::uint8_t* data, int size);
    static std::int64_t seekTo(void* opaque, std::int64_t offset, int whence);

    AtomicFile file_;
    AviFormat format_;
    Reporter* reporter_ = nullptr;
    AVFormatContext* muxer_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* encoder_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVFrame* source_ = nullptr;     // the canvas in its own format (compressed streams)
    AVFrame* converted_ = nullptr;  // in the encoder's format, when that differs
    AVPacket* packet_ = nullptr;
    bool bottomUp_ = false;         // uncompressed rows go bottom to top
    bool paletteSent_ = false;
    bool failed_ = false;
    std::int64_t lastMuxed_ = -1;   // position of the last sample in the file
};

FfmpegAviWriter::~FfmpegAviWriter() {
    av_packet_free(&packet_);
    av_frame_free(&source_);
    av_frame_free(&converted_);
    sws_freeContext(scaler_);
    avcodec_free_context(&encoder_);
    if (muxer_) muxer_->pb = nullptr;
    avformat_free_context(muxer_);
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
    // file_ discards the temporary file unless finish() committed it.
}

int FfmpegAviWriter::writeBytes(void* opaque, std::uint8_t* data, int size) {
    auto* self = static_cast<FfmpegAviWriter*>(opaque);
    std::FILE* f = self->file_.stream();
    if (!f || std::fwrite(data, 1, std::size_t(size), f) != std::size_t(size)) return AVERROR(EIO);
    return size;
}

std::int64_t FfmpegAviWriter::seekTo(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<FfmpegAviWriter*>(opaque);
    std::FILE* f = self->file_.stream();
    if (!f) return AVERROR(EIO);
    if (whence == AVSEEK_SIZE) {
        struct stat st;
        if (std::fflush(f) != 0 || fstat(fileno(f), &st) != 0) return AVERROR(EIO);
        return st.st_size;
    }
    if (fseeko(f, off_t(offset), whence & ~AVSEEK_FORCE) != 0) return AVERROR(EIO);
    return ftello(f);
}

void FfmpegAviWriter::fail(const char* text) {
    if (reporter_) reporter_->message(text, file_.path(), MessageIcon::Error);
}

bool FfmpegAviWriter::open(const std::string& encoderName, Reporter& reporter) {
    reporter_ = &reporter;
    if (!file_.open()) {
        fail(anm::kCreateFailed);
        return false;
    }
    const AVCodec* codec = nullptr;
    if (!encoderName.empty()) {
        codec = avcodec_find_encoder_by_name(encoderName.c_str());
        if (!codec) {
            fail(anm::kCodecUnusable);
            return false;
        }
    }
    packet_ = av_packet_alloc();
    if (avformat_alloc_output_context2(&muxer_, nullptr, "avi", nullptr) < 0 || !packet_) {
        fail(anm::kCodecUnusable);
        return false;
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    io_ = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, this, nullptr, &writeBytes, &seekTo) : nullptr;
    if (!io_) {
        av_free(buffer);
        fail(anm::kCreateFailed);
        return false;
    }
    io_->seekable = AVIO_SEEKABLE_NORMAL;
    muxer_->pb = io_;
    stream_ = avformat_new_stream(muxer_, nullptr);
    if (!stream_) {
        fail(anm::kCodecUnusable);
        return false;
    }
    stream_->time_base = AVRational{1, format_.fps};
    stream_->avg_frame_rate = stream_->r_frame_rate = AVRational{format_.fps, 1};
    AVCodecParameters* par = stream_->codecpar;
    if (!codec) {
        par->codec_type = AVMEDIA_TYPE_VIDEO;
        par->codec_id = AV_CODEC_ID_RAWVIDEO;
        par->codec_tag = 0;
        par->format = format_.bitsPerPixel == 24 ? AV_PIX_FMT_BGR24 : canvasFormat(format_.bitsPerPixel);
        par->bits_per_coded_sample = format_.bitsPerPixel;
        par->width = format_.width;
        par->height = format_.height;
    } else if (!openEncoder(codec)) {
        fail(anm::kCodecUnusable);
        return false;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "flipped_raw_rgb", "1", 0);
    const int header = avformat_write_header(muxer_, &options);
    // An option the muxer took is gone from the dictionary.
    bottomUp_ = av_dict_get(options, "flipped_raw_rgb", nullptr, 0) == nullptr;
    av_dict_free(&options);
    if (header < 0) {
        fail(io_->error ? anm::kWriteFailed : anm::kCodecUnusable);
        return false;
    }
    return true;
}

bool FfmpegAviWriter::openEncoder(const AVCodec* codec) {
    encoder_ = avcodec_alloc_context3(codec);
    if (!encoder_) return false;
    const AVPixelFormat canvas = canvasFormat(format_.bitsPerPixel);
    const AVPixelFormat target =
        codec->pix_fmts ? avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, canvas, 0, nullptr) : canvas;
    if (target == AV_PIX_FMT_NONE) return false;
    encoder_->width = format_.width;
    encoder_->height = format_.height;
    encoder_->pix_fmt = target;
    encoder_->time_base = AVRational{1, format_.fps};
    encoder_->framerate = AVRational{format_.fps, 1};
    encoder_->gop_size = 1;  // every animation frame is a key frame
    encoder_->max_b_frames = 0;
    encoder_->thread_count = 0;
    if (muxer_->oformat->flags & AVFMT_GLOBALHEADER) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(encoder_, codec, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(stream_->codecpar, encoder_) < 0) return false;

    source_ = av_frame_alloc();
    if (!source_) return false;
    source_->format = canvas;
    source_->width = format_.width;
    source_->height = format_.height;
    if (av_frame_get_buffer(source_, 0) < 0) return false;
    if (target != canvas) {
        converted_ = av_frame_alloc();
        if (!converted_) return false;
        converted_->format = target;
        converted_->width = format_.width;
        converted_->height = format_.height;
        if (av_frame_get_buffer(converted_, 0) < 0) return false;
        scaler_ = sws_getContext(format_.width, format_.height, canvas, format_.width, format_.height, target,
                                 SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
        if (!scaler_) return false;
    }
    return true;
}

bool FfmpegAviWriter::writeSample(const AviPicture& picture, std::int64_t position) {
    if (failed_ || position <= lastMuxed_ || picture.width != format_.width || picture.height != format_.height)
        return false;
    return encoder_ ? writeEncoded(picture, position) : writeRaw(picture, position);
}

bool FfmpegAviWriter::writeRaw(const AviPicture& picture, std::int64_t position) {
    const int w = format_.width, h = format_.height;
    const std::size_t stride = std::size_t((w * format_.bitsPerPixel + 31) / 32 * 4);
    if (av_new_packet(packet_, int(stride * std::size_t(h))) < 0) return false;
    std::memset(packet_->data, 0, std::size_t(packet_->size));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = packet_->data + stride * std::size_t(bottomUp_ ? h - 1 - y : y);
        const std::size_t from = std::size_t(y) * std::size_t(w);
        if (format_.bitsPerPixel == 8) {
            std::memcpy(row, picture.indices + from, std::size_t(w));
        } else if (format_.bitsPerPixel == 16) {
            for (int x = 0; x < w; ++x) {
                const std::uint16_t v = rgb555(picture.colours[from + std::size_t(x)]);
                row[2 * x] = std::uint8_t(v);
                row[2 * x + 1] = std::uint8_t(v >> 8);
            }
        } else {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = picture.colours[from + std::size_t(x)];
                row[3 * x] = std::uint8_t(c);
                row[3 * x + 1] = std::uint8_t(c >> 8);
                row[3 * x + 2] = std::uint8_t(c >> 16);
            }
        }
    }
    if (format_.bitsPerPixel == 8 && !paletteSent_) {
        auto* palette = reinterpret_cast<std::uint32_t*>(
            av_packet_new_side_data(packet_, AV_PKT_DATA_PALETTE, AVPALETTE_SIZE));
        if (!palette) {
            av_packet_unref(packet_);
            return false;
        }
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& e = format_.palette[std::size_t(i)];
            palette[i] = 0xFF000000u | std::uint32_t(e.red) << 16 | std::uint32_t(e.green) << 8 | e.blue;
        }
        paletteSent_ = true;
    }
    packet_->pts = packet_->dts = position;
    packet_->duration = 1;
    packet_->flags |= AV_PKT_FLAG_KEY;
    return mux(packet_);
}

bool FfmpegAviWriter::writeEncoded(const AviPicture& picture, std::int64_t position) {
    const int w = format_.width, h = format_.height;
    if (av_frame_make_writable(source_) < 0) return false;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = source_->data[0] + std::ptrdiff_t(y) * source_->linesize[0];
        const std::size_t from = std::size_t(y) * std::size_t(w);
        if (format_.bitsPerPixel == 8) {
            std::memcpy(row, picture.indices + from, std::size_t(w));
        } else if (format_.bitsPerPixel == 16) {
            auto* out = reinterpret_cast<std::uint16_t*>(row);
            for (int x = 0; x < w; ++x) out[x] = rgb555(picture.colours[from + std::size_t(x)]);
        } else {
            std::memcpy(row, picture.colours + from, std::size_t(w) * 4);
        }
    }
    if (format_.bitsPerPixel == 8) {
        auto* palette = reinterpret_cast<std::uint32_t*>(source_->data[1]);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& e = format_.palette[std::size_t(i)];
            palette[i] = 0xFF000000u | std::uint32_t(e.red) << 16 | std::uint32_t(e.green) << 8 | e.blue;
        }
    }
    AVFrame* frame = source_;
    if (scaler_) {
        if (av_frame_make_writable(converted_) < 0) return false;
        sws_scale(scaler_, source_->data, source_->linesize, 0, h, converted_->data, converted_->linesize);
        frame = converted_;
    }
    frame->pts = position;
    frame->pict_type = AV_PICTURE_TYPE_I;
    if (avcodec_send_frame(encoder_, frame) < 0) return false;
    return drain();
}

bool FfmpegAviWriter::drain() {
    for (;;) {
        const int r = avcodec_receive_packet(encoder_, packet_);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return !failed_;
        if (r < 0) {
            failed_ = true;
            return false;
        }
        av_packet_rescale_ts(packet_, encoder_->time_base, stream_->time_base);
        packet_->flags |= AV_PKT_FLAG_KEY;
        if (!mux(packet_)) failed_ = true;
    }
}

bool FfmpegAviWriter::mux(AVPacket* packet) {
    packet->stream_index = stream_->index;
    const std::int64_t position = packet->pts;
    const int r = av_write_frame(muxer_, packet);
    av_packet_unref(packet);
    if (r < 0) {
        if (io_->error) failed_ = true;
        return false;
    }
    lastMuxed_ = std::max(lastMuxed_, position);
    return true;
}

bool FfmpegAviWriter::finish(std::int64_t length) {
    if (encoder_ && !failed_) {
        avcodec_send_frame(encoder_, nullptr);
        drain();
    }
    // The last picture is held to the end of its time: empty samples up to
    // the stream's length.
    if (!failed_ && lastMuxed_ >= 0 && length > lastMuxed_ + 1) {
        if (av_new_packet(packet_, 0) < 0) {
            failed_ = true;
        } else {
            packet_->pts = packet_->dts = length - 1;
            packet_->duration = 1;
            if (!mux(packet_)) failed_ = true;
        }
    }
    bool written = !failed_ && av_write_trailer(muxer_) >= 0;
    if (written) {
        avio_flush(io_);
        written = io_->error == 0 && file_.commit();
    }
    if (!written) fail(anm::kWriteFailed);
    return written;
}

} // namespace

namespace ffmpeg {

std::vector<AviEncoder> aviEncoders() {
    std::vector<AviEncoder> list;
    const AVOutputFormat* avi = av_guess_format("avi", nullptr, nullptr);
    void* at = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&at)) {
        if (!avi || !usableEncoder(codec, avi)) continue;
        list.push_back({codec->name, std::string(codec->long_name ? codec->long_name : codec->name) + " (" +
                                         codec->name + ")"});
    }
    std::sort(list.begin(), list.end(), [](const AviEncoder& a, const AviEncoder& b) {
        return a.description < b.description;
    });
    list.insert(list.begin(), AviEncoder{"", kUncompressed});
    return list;
}

std::unique_ptr<AviSampleWriter> openAviWriter(const std::string& path, const AviFormat& format,
                                               const std::string& encoder, Reporter& reporter) {
    auto writer = std::make_unique<FfmpegAviWriter>(path, format);
    if (format.width < 1 || format.height < 1 || format.fps < 1) {
        reporter.message(anm::kCodecUnusable, path, MessageIcon::Error);
        return nullptr;
    }
    if (!writer->open(encoder, reporter)) return nullptr;
    return writer;
}

} // namespace ffmpeg
} // namespace kelo
