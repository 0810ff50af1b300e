// A console host: loads the plug-in DLL at run time and encodes a clip through it.
//   tovi2-encode [--size WxH] [--frames N] [--fps NUM/DEN] [--bitrate BPS] [--gop N]
//                [--bframes N] [--input FILE --pixel i420|nv12] OUTPUT
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "hostkit/CTestHostLog.h"
#include "hostkit/CTestPicture.h"
#include "hostkit/CTestPluginHost.h"
#include "hostkit/PluginLibrary.h"
#include "hostkit/SettingsBlock.h"
#include "rilo/CException.h"
#include "rilo/ISystem.h"
#include "rilo/IURI.h"
#include "rilo/String.h"
#include "rilo/interfaceCast.h"
#include "tovi2/common/IVideoFormat.h"

namespace {

struct Options {
    int width = 1280, height = 720, frames = 120, fpsNum = 25, fpsDen = 1, bitrate = 8000000, gop = 0, bframes = 0;
    std::wstring input, pixel = L"i420", output;
};

void usage() {
    std::fprintf(stderr,
                 "usage: tovi2-encode [--size WxH] [--frames N] [--fps NUM/DEN] [--bitrate BPS] [--gop N]\n"
                 "                    [--bframes N] [--input FILE --pixel i420|nv12] OUTPUT\n");
}

bool parseInt(const wchar_t* text, int& out) {
    wchar_t* end = nullptr;
    long v = std::wcstol(text, &end, 10);
    if (!end || *end || end == text) return false;
    out = static_cast<int>(v);
    return true;
}

bool parsePair(const wchar_t* text, wchar_t sep, int& a, int& b) {
    const wchar_t* mid = std::wcschr(text, sep);
    if (!mid) return false;
    std::wstring first(text, mid);
    return parseInt(first.c_str(), a) && parseInt(mid + 1, b);
}

bool parseArgs(int argc, wchar_t** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::wstring a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == L"--size" && hasValue) {
            if (!parsePair(argv[++i], L'x', o.width, o.height)) return false;
        } else if (a == L"--frames" && hasValue) {
            if (!parseInt(argv[++i], o.frames)) return false;
        } else if (a == L"--fps" && hasValue) {
            if (!parsePair(argv[++i], L'/', o.fpsNum, o.fpsDen)) return false;
        } else if (a == L"--bitrate" && hasValue) {
            if (!parseInt(argv[++i], o.bitrate)) return false;
        } else if (a == L"--gop" && hasValue) {
            if (!parseInt(argv[++i], o.gop)) return false;
        } else if (a == L"--bframes" && hasValue) {
            if (!parseInt(argv[++i], o.bframes)) return false;
        } else if (a == L"--input" && hasValue) {
            o.input = argv[++i];
        } else if (a == L"--pixel" && hasValue) {
            o.pixel = argv[++i];
        } else if (!a.empty() && a[0] == L'-') {
            return false;
        } else if (o.output.empty()) {
            o.output = a;
        } else {
            return false;
        }
    }
    if (o.output.empty() || o.width <= 0 || o.height <= 0 || o.frames < 0) return false;
    return o.pixel == L"i420" || o.pixel == L"nv12";
}

/// A moving test picture: gradients and a bar that walks across the frame.
void makeTestPicture(int w, int h, int n, std::vector<unsigned char>& y, std::vector<unsigned char>& u,
                     std::vector<unsigned char>& v) {
    int cw = (w + 1) / 2, ch = (h + 1) / 2;
    y.resize(static_cast<size_t>(w) * h);
    u.resize(static_cast<size_t>(cw) * ch);
    v.resize(static_cast<size_t>(cw) * ch);
    int bar = (n * 8) % (w > 0 ? w : 1);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            int value = (c + r + n * 3) & 0xFF;
            if (c >= bar && c < bar + w / 10) value = 235;
            y[static_cast<size_t>(r) * w + c] = static_cast<unsigned char>(value);
        }
    }
    for (int r = 0; r < ch; ++r) {
        for (int c = 0; c < cw; ++c) {
            u[static_cast<size_t>(r) * cw + c] = static_cast<unsigned char>((c * 2 + n) & 0xFF);
            v[static_cast<size_t>(r) * cw + c] = static_cast<unsigned char>((r * 2 + 128 - n) & 0xFF);
        }
    }
}

std::wstring absolutePath(const std::wstring& path) {
    wchar_t buffer[32768];
    DWORD n = GetFullPathNameW(path.c_str(), 32768, buffer, nullptr);
    if (n == 0 || n >= 32768) return path;
    return std::wstring(buffer, n);
}

std::string narrow(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, &s[0], n, nullptr, nullptr);
    return s;
}

int encode(const Options& o, hostkit::PluginLibrary& library) {
    rilo::P<hostkit::CTestHostLog> log(new hostkit::CTestHostLog(3), rilo::adoptRef);
    log->echoUpTo(1); // what the plug-in logs at warning level and above
    if (!library.isAvailable(log.get())) {
        std::fprintf(stderr, "tovi2-encode: no NVENC-capable GPU is available\n");
        return 3;
    }
    rilo::P<hostkit::CTestPluginHost> host(new hostkit::CTestPluginHost(log.get(), true), rilo::adoptRef);
    tovi2::common::ITOVIPlugin* rawPlugin = nullptr;
    library.create(&rawPlugin, host.get());
    rilo::P<tovi2::common::ITOVIPlugin> plugin(rawPlugin, rilo::adoptRef);

    std::wstring outputPath = absolutePath(o.output);
    rilo::P<rilo::IURI> target = rilo::getSystem()->fromNativePath(rilo::String(outputPath.c_str()));
    hostkit::SettingsBlock settings =
        hostkit::SettingsBlock::make(o.width, o.height, o.fpsNum, o.fpsDen, o.bitrate, o.gop, o.bframes);
    rilo::P<tovi2::common::IFormat> format;
    plugin->createFormat(format, target.get(), tovi2::common::MEDIA_KIND_VIDEO, 0, settings.bytes);
    if (!format) {
        std::fprintf(stderr, "tovi2-encode: the plug-in made no format for %s\n", narrow(outputPath).c_str());
        return 4;
    }
    tovi2::common::IVideoFormat* video = rilo::interfaceCast<tovi2::common::IVideoFormat>(format.get());
    if (!video) {
        std::fprintf(stderr, "tovi2-encode: the format takes no pictures\n");
        return 4;
    }

    FILE* in = nullptr;
    if (!o.input.empty()) {
        in = _wfopen(o.input.c_str(), L"rb");
        if (!in) {
            std::fprintf(stderr, "tovi2-encode: cannot open %s\n", narrow(o.input).c_str());
            return 5;
        }
    }
    int cw = (o.width + 1) / 2, ch = (o.height + 1) / 2;
    size_t lumaSize = static_cast<size_t>(o.width) * o.height, chromaSize = static_cast<size_t>(cw) * ch;
    std::vector<unsigned char> y, u, v, uv;
    DWORD start = GetTickCount();
    int encoded = 0;
    format->open();
    for (int n = 0; n < o.frames || (in && o.frames == 0); ++n) {
        bool nv12 = o.pixel == L"nv12";
        if (in) {
            y.resize(lumaSize);
            if (std::fread(y.data(), 1, lumaSize, in) != lumaSize) break;
            if (nv12) {
                uv.resize(chromaSize * 2);
                if (std::fread(uv.data(), 1, uv.size(), in) != uv.size()) break;
            } else {
                u.resize(chromaSize);
                v.resize(chromaSize);
                if (std::fread(u.data(), 1, chromaSize, in) != chromaSize) break;
                if (std::fread(v.data(), 1, chromaSize, in) != chromaSize) break;
            }
        } else {
            makeTestPicture(o.width, o.height, n, y, u, v);
            if (nv12) {
                uv.resize(chromaSize * 2);
                for (size_t i = 0; i < chromaSize; ++i) {
                    uv[2 * i] = u[i];
                    uv[2 * i + 1] = v[i];
                }
            }
        }
        std::vector<const unsigned char*> planes;
        int kind;
        if (nv12) {
            kind = tovi2::common::PIXEL_KIND_NV12;
            planes = {y.data(), uv.data()};
        } else {
            // The format reads U from plane 2 and V from plane 1.
            kind = tovi2::common::PIXEL_KIND_YUV420;
            planes = {y.data(), v.data(), u.data()};
        }
        rilo::P<hostkit::CTestPicture> picture(
            new hostkit::CTestPicture(o.width, o.height, kind, static_cast<double>(n) * o.fpsDen / o.fpsNum, planes),
            rilo::adoptRef);
        video->encodeFrame(picture.get());
        ++encoded;
        if (encoded % 50 == 0) std::fprintf(stderr, "tovi2-encode: %d pictures\n", encoded);
    }
    if (in) std::fclose(in);
    format->close();
    format = nullptr;
    plugin = nullptr;
    DWORD elapsed = GetTickCount() - start;

    WIN32_FILE_ATTRIBUTE_DATA info;
    unsigned long long bytes = 0;
    if (GetFileAttributesExW(outputPath.c_str(), GetFileExInfoStandard, &info)) {
        bytes = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    }
    double seconds = elapsed / 1000.0;
    std::printf("tovi2-encode: %d frames, %llu bytes written to %s, %.2f s, %.1f frames/s\n", encoded, bytes,
                narrow(outputPath).c_str(), seconds, seconds > 0 ? encoded / seconds : 0.0);
    return 0;
}

int run(const Options& o) {
    hostkit::PluginLibrary library;
    if (!library.loaded()) {
        std::fprintf(stderr, "tovi2-encode: cannot load tovi2_x264cuda.dll (error %lu)\n", GetLastError());
        return 2;
    }
    // Errors thrown by the plug-in are read while its DLL is still loaded: their code
    // lives there.
    try {
        return encode(o, library);
    } catch (const rilo::CException& e) {
        std::fprintf(stderr, "tovi2-encode: %s: %s\n", hostkit::toUtf8(e.getName()).c_str(),
                     hostkit::toUtf8(e.getDescription()).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovi2-encode: %s\n", e.what());
    }
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    Options options;
    if (!parseArgs(argc, argv, options)) {
        usage();
        return 1;
    }
    return run(options);
}
