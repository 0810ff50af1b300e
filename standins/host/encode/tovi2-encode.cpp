// A console host: loads the plug-in DLL at run time and encodes a clip through it.
// "tovi2-encode --help" prints the options.
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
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

// parseArgs fills this in. A frames value of 0 means "not settled yet": either parseArgs puts the
// default there or checkInput puts the input's picture count, before encode loops over it.
struct Options {
    int width = 1280, height = 720, frames = 0, fpsNum = 25, fpsDen = 1, bitrate = 8000000, gop = 0, bframes = 0;
    std::wstring input, pixel = L"i420", output;
    bool help = false;
};

/// Without --input and --frames, a generated clip has this many pictures.
const int DEFAULT_FRAMES = 120;

/// The whole usage text: every option with what it takes, its default and its limits.
void usage(FILE* to) {
    // The text is itself the format string, so a percent sign in it has to be doubled.
    std::fprintf(
        to,
        "usage: tovi2-encode [options] OUTPUT\n"
        "       tovi2-encode --help | -h\n"
        "Encodes pictures through tovi2_x264cuda.dll (loaded from this program's folder) into\n"
        "the H.264 elementary stream OUTPUT and writes the side file OUTPUT.metadata beside it.\n"
        "Relative --input and OUTPUT paths are taken from the current directory.\n"
        "\n"
        "  --size WxH         picture size in pixels (default 1280x720): width and height even,\n"
        "                     at most 4096x4096 (the encoder's limit; larger sizes fail to open)\n"
        "  --frames N         pictures to encode, 1 or more (default: every picture of --input,\n"
        "                     else 120 generated pictures)\n"
        "  --fps NUM/DEN      frame rate as a fraction of positive numbers (default 25/1),\n"
        "                     e.g. 30000/1001\n"
        "  --bitrate BPS      maximum bitrate in bits per second, 1 to 2147483647 (default\n"
        "                     8000000); the average is 95 %% of it, the VBV buffer BPS bits\n"
        "  --gop N            GOP length in pictures, 0 or more; 0 (the default) keeps the\n"
        "                     encoder's own (30). The encoder puts an IDR picture every 30\n"
        "                     pictures whatever --gop says\n"
        "  --bframes N        B-frames between anchors, 0 to 30 (the encoder's limit); 0 (the\n"
        "                     default) keeps the encoder's own (1): the plug-in applies a count\n"
        "                     only above 0\n"
        "  --input FILE       raw pictures, one after another, in the --pixel layout, whole\n"
        "                     pictures only (default: a generated moving clip)\n"
        "  --pixel i420|nv12  layout of the pictures (default i420), each row packed:\n"
        "                     i420: the Y plane (W*H bytes), then U, then V (W/2*H/2 bytes each)\n"
        "                     nv12: the Y plane (W*H bytes), then interleaved UV (W*H/2 bytes)\n"
        "  --help, -h         print this text and exit\n"
        "\n"
        "exit status: 0 encoded; 1 bad options or an error thrown while encoding; 2 the DLL\n"
        "cannot be loaded; 3 no NVENC-capable GPU; 4 the plug-in made no format; 5 the input\n"
        "cannot be opened or read, is not a whole number of pictures, or holds none or fewer\n"
        "than --frames\n");
}

/// A whole decimal number that fits an int.
bool parseInt(const std::wstring& text, int& out) {
    // Without this test an empty text would pass as 0: wcstoll converts nothing and leaves end on
    // the terminator, just as after a complete number.
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for this call's.
    errno = 0;
    long long v = std::wcstoll(text.c_str(), &end, 10);
    // A character left over, as in "12x", refuses the text. The range test catches 2147483648,
    // which fits a long long but not an int. On failure out keeps its value.
    if (errno != 0 || !end || *end || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool parsePair(const std::wstring& text, wchar_t sep, int& a, int& b) {
    // The split is at the first separator: "1280x720" gives 1280 and 720, while "1x2x3" fails
    // because "2x3" is no number. The first output may already be written when the second half
    // fails, so both count only when the answer is true.
    size_t mid = text.find(sep);
    return mid != std::wstring::npos && parseInt(text.substr(0, mid), a) && parseInt(text.substr(mid + 1), b);
}

std::string narrow(const std::wstring& w) {
    // With a length of -1 the count includes the terminator, hence n - 1 for the string: "é" gives
    // n = 3 and two bytes of text. A failed conversion gives 0 and an empty string.
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, &s[0], n, nullptr, nullptr);
    return s;
}

/// Reads the options; on a bad one says which and what was wrong, and answers false.
bool parseArgs(int argc, wchar_t** argv, Options& o) {
    // Answers false in every case, so a branch can report and leave in one statement.
    auto bad = [](const std::wstring& option, const char* expected, const std::wstring& got) {
        std::fprintf(stderr, "tovi2-encode: %s: %s, got %s\n", narrow(option).c_str(), expected, narrow(got).c_str());
        return false;
    };
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::wstring a = argv[i];
        // Help ends the parsing at once: later arguments are not looked at and a missing OUTPUT is
        // no error. A bad option before it is still reported first.
        if (a == L"--help" || a == L"-h") {
            o.help = true;
            return true;
        }
        bool takesValue = a == L"--size" || a == L"--frames" || a == L"--fps" || a == L"--bitrate" || a == L"--gop" ||
                          a == L"--bframes" || a == L"--input" || a == L"--pixel";
        if (takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "tovi2-encode: %s: missing value\n", narrow(a).c_str());
            return false;
        }
        // The next argument is taken whatever it looks like, so "--input --help" names a file
        // called "--help". The test above guarantees that there is one.
        std::wstring value = takesValue ? argv[++i] : std::wstring();
        if (a == L"--size") {
            if (!parsePair(value, L'x', o.width, o.height) || o.width <= 0 || o.height <= 0)
                return bad(a, "expected WxH with positive numbers", value);
            // The stream cannot carry an odd size exactly: say so before anything is loaded.
            if (o.width % 2 != 0 || o.height % 2 != 0) return bad(a, "width and height must be even", value);
        } else if (a == L"--frames") {
            if (!parseInt(value, o.frames) || o.frames <= 0) return bad(a, "expected a positive number", value);
            framesGiven = true;
        } else if (a == L"--fps") {
            if (!parsePair(value, L'/', o.fpsNum, o.fpsDen) || o.fpsNum <= 0 || o.fpsDen <= 0)
                return bad(a, "expected NUM/DEN with positive numbers", value);
        } else if (a == L"--bitrate") {
            if (!parseInt(value, o.bitrate) || o.bitrate <= 0) return bad(a, "expected a positive number", value);
        } else if (a == L"--gop") {
            if (!parseInt(value, o.gop) || o.gop < 0) return bad(a, "expected a number of 0 or more", value);
        } else if (a == L"--bframes") {
            if (!parseInt(value, o.bframes) || o.bframes < 0) return bad(a, "expected a number of 0 or more", value);
        } else if (a == L"--input") {
            // Everywhere else an empty input name means the generated clip, so an empty value has
            // to be refused here.
            if (value.empty()) return bad(a, "expected a file name", value);
            o.input = value;
        } else if (a == L"--pixel") {
            if (value != L"i420" && value != L"nv12") return bad(a, "expected i420 or nv12", value);
            o.pixel = value;
        } else if (!a.empty() && a[0] == L'-') {
            // An output name that begins with "-" ends up here too; written as ".\-name" it is
            // accepted.
            std::fprintf(stderr, "tovi2-encode: unknown option %s\n", narrow(a).c_str());
            return false;
        } else if (o.output.empty()) {
            o.output = a;
        } else {
            std::fprintf(stderr, "tovi2-encode: one OUTPUT only, got %s and %s\n", narrow(o.output).c_str(),
                         narrow(a).c_str());
            return false;
        }
    }
    if (o.output.empty()) {
        std::fprintf(stderr, "tovi2-encode: missing OUTPUT\n");
        return false;
    }
    // With --input but no --frames the count stays 0, which tells checkInput to take every picture
    // of the file.
    if (!framesGiven && o.input.empty()) o.frames = DEFAULT_FRAMES;
    return true;
}

/// A moving test picture: gradients and a bar that walks across the frame.
void makeTestPicture(int w, int h, int n, std::vector<unsigned char>& y, std::vector<unsigned char>& u,
                     std::vector<unsigned char>& v) {
    int cw = (w + 1) / 2, ch = (h + 1) / 2;
    // The caller passes the same vectors for each picture, so after the first one the resizing
    // changes nothing.
    y.resize(static_cast<size_t>(w) * h);
    u.resize(static_cast<size_t>(cw) * ch);
    v.resize(static_cast<size_t>(cw) * ch);
    // The bar moves 8 pixels per picture and wraps at the width: at 1280 it is back at the left
    // edge on picture 160. The inner test avoids a remainder by zero.
    int bar = (n * 8) % (w > 0 ? w : 1);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            int value = (c + r + n * 3) & 0xFF;
            // The bar is a tenth of the width, 128 pixels at 1280. Near the right edge it is cut
            // off rather than continued on the left.
            if (c >= bar && c < bar + w / 10) value = 235;
            y[static_cast<size_t>(r) * w + c] = static_cast<unsigned char>(value);
        }
    }
    for (int r = 0; r < ch; ++r) {
        for (int c = 0; c < cw; ++c) {
            u[static_cast<size_t>(r) * cw + c] = static_cast<unsigned char>((c * 2 + n) & 0xFF);
            // The sum turns negative in long clips, and the mask brings it back into a byte: row 0
            // of picture 130 gives -2, stored as 254.
            v[static_cast<size_t>(r) * cw + c] = static_cast<unsigned char>((r * 2 + 128 - n) & 0xFF);
        }
    }
}

std::wstring absolutePath(const std::wstring& path) {
    wchar_t buffer[32768];
    DWORD n = GetFullPathNameW(path.c_str(), 32768, buffer, nullptr);
    // A result of 32768 or more is the size that would be needed, not a length, and the buffer
    // then holds no usable path. In that case, and on failure, the path is answered as it was
    // given.
    if (n == 0 || n >= 32768) return path;
    return std::wstring(buffer, n);
}

int encode(const Options& o, hostkit::PluginLibrary& library) {
    rilo::P<hostkit::CTestHostLog> log(new hostkit::CTestHostLog(3), rilo::adoptRef);
    log->echoUpTo(1); // what the plug-in logs at warning level and above
    // Asked before any plug-in object is made, so a machine without a suitable GPU gets its own
    // exit status instead of a failure further on.
    if (!library.isAvailable(log.get())) {
        std::fprintf(stderr, "tovi2-encode: no NVENC-capable GPU is available\n");
        return 3;
    }
    rilo::P<hostkit::CTestPluginHost> host(new hostkit::CTestPluginHost(log.get(), true), rilo::adoptRef);
    tovi2::common::ITOVIPlugin* rawPlugin = nullptr;
    library.create(&rawPlugin, host.get());
    // Takes over the raw pointer at once, so that every return below releases the plug-in.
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
    // This is a plain pointer that holds nothing itself; it must not be used once format has been
    // reset.
    tovi2::common::IVideoFormat* video = rilo::interfaceCast<tovi2::common::IVideoFormat>(format.get());
    if (!video) {
        std::fprintf(stderr, "tovi2-encode: the format takes no pictures\n");
        return 4;
    }

    // Closes the input on every way out; for a generated clip the pointer stays null and the
    // deleter is not called.
    std::unique_ptr<FILE, int (*)(FILE*)> in(nullptr, std::fclose);
    if (!o.input.empty()) {
        in.reset(_wfopen(o.input.c_str(), L"rb"));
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
    for (int n = 0; n < o.frames; ++n) {
        bool nv12 = o.pixel == L"nv12";
        if (in) {
            // Planes that the layout does not use get size 0. Reading 0 bytes answers 0 and so
            // counts as success, which lets one chain of reads serve both layouts in file order.
            y.resize(lumaSize);
            u.resize(nv12 ? 0 : chromaSize);
            v.resize(nv12 ? 0 : chromaSize);
            uv.resize(nv12 ? chromaSize * 2 : 0);
            // The size was checked before: a short read now is a read error.
            bool read = std::fread(y.data(), 1, y.size(), in.get()) == y.size() &&
                        std::fread(u.data(), 1, u.size(), in.get()) == u.size() &&
                        std::fread(v.data(), 1, v.size(), in.get()) == v.size() &&
                        std::fread(uv.data(), 1, uv.size(), in.get()) == uv.size();
            if (!read) {
                std::fprintf(stderr, "tovi2-encode: cannot read picture %d of %s\n", n + 1, narrow(o.input).c_str());
                return 5;
            }
        } else {
            makeTestPicture(o.width, o.height, n, y, u, v);
            if (nv12) {
                uv.resize(chromaSize * 2);
                for (size_t i = 0; i < chromaSize; ++i) {
                    // NV12 stores the chroma as U, V pairs: sample 3 goes to bytes 6 and 7.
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
        // The picture's time in seconds is computed from its number, so rounding does not add up
        // over a clip: picture 30 at 30000/1001 falls at 1.001 s. The conversion to double comes
        // first and keeps the product out of int range.
        rilo::P<hostkit::CTestPicture> picture(
            new hostkit::CTestPicture(o.width, o.height, kind, static_cast<double>(n) * o.fpsDen / o.fpsNum, planes),
            rilo::adoptRef);
        video->encodeFrame(picture.get());
        ++encoded;
        if (encoded % 50 == 0) std::fprintf(stderr, "tovi2-encode: %d pictures\n", encoded);
    }
    in.reset();
    format->close();
    // The format and then the plug-in are let go here, while the caller still has the DLL loaded;
    // their code is in it. This also puts the whole shutdown inside the measured time.
    format = nullptr;
    plugin = nullptr;
    // The subtraction is unsigned, so it stays right when the tick counter wraps around during the
    // run.
    DWORD elapsed = GetTickCount() - start;

    WIN32_FILE_ATTRIBUTE_DATA info;
    unsigned long long bytes = 0;
    // Asked only after the format is closed, so that the size covers what closing writes. If the
    // query fails, the report shows 0 bytes and the status is still 0.
    if (GetFileAttributesExW(outputPath.c_str(), GetFileExInfoStandard, &info)) {
        bytes = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    }
    double seconds = elapsed / 1000.0;
    // The tick counter is coarse, so a very short run can measure 0 s; the rate is then printed as
    // 0.0 instead of being divided by zero.
    std::printf("tovi2-encode: %d frames, %llu bytes written to %s, %.2f s, %.1f frames/s\n", encoded, bytes,
                narrow(outputPath).c_str(), seconds, seconds > 0 ? encoded / seconds : 0.0);
    return 0;
}

/// Checks that the input holds whole pictures only, and at least --frames of them
/// (without --frames: takes them all). 0, or the exit status of the error it printed.
int checkInput(Options& o) {
    HANDLE file = CreateFileW(o.input.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "tovi2-encode: cannot open %s (error %lu)\n", narrow(o.input).c_str(), GetLastError());
        return 5;
    }
    LARGE_INTEGER size;
    BOOL sized = GetFileSizeEx(file, &size);
    // Closed before the result is looked at, so one call serves both success and failure.
    CloseHandle(file);
    if (!sized) {
        std::fprintf(stderr, "tovi2-encode: cannot read the size of %s\n", narrow(o.input).c_str());
        return 5;
    }
    uint64_t bytes = static_cast<uint64_t>(size.QuadPart);
    // Widened before multiplying, so large sizes do not overflow an int. 1280x720 gives 1382400
    // bytes, and a file of 2764800 bytes holds two pictures with no rest. parseArgs has refused
    // sizes of 0, so the divisions below are defined.
    uint64_t pictureBytes = static_cast<uint64_t>(o.width) * o.height * 3 / 2; // even sizes only
    uint64_t whole = bytes / pictureBytes, rest = bytes % pictureBytes;
    std::string name = narrow(o.input);
    if (rest != 0) {
        std::fprintf(stderr,
                     "tovi2-encode: %s holds %llu whole pictures of %dx%d and %llu bytes more: not a whole number of "
                     "pictures (%llu bytes each)\n",
                     name.c_str(), static_cast<unsigned long long>(whole), o.width, o.height,
                     static_cast<unsigned long long>(rest), static_cast<unsigned long long>(pictureBytes));
        return 5;
    }
    // A file of 0 bytes leaves no rest and gets this far, so it needs the first test. Without
    // --frames the second test compares with 0 and cannot be true.
    if (whole == 0 || whole < static_cast<uint64_t>(o.frames)) {
        std::string want = o.frames > 0 ? "fewer than --frames " + std::to_string(o.frames) : "nothing to encode";
        std::fprintf(stderr, "tovi2-encode: %s holds %llu whole pictures of %dx%d: %s\n", name.c_str(),
                     static_cast<unsigned long long>(whole), o.width, o.height, want.c_str());
        return 5;
    }
    // Counts beyond an int are capped, since the encoding loop counts in int.
    if (o.frames == 0) o.frames = whole > INT_MAX ? INT_MAX : static_cast<int>(whole);
    return 0;
}

/// A file of this program's own folder, whatever the current directory is.
std::wstring besideThisProgram(const wchar_t* name) {
    std::vector<wchar_t> path(MAX_PATH);
    DWORD n;
    // A result as large as the buffer means the path was cut off, so the buffer doubles (260, 520,
    // 1040 and so on) until the path and its terminator fit.
    while ((n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) >= path.size())
        path.resize(path.size() * 2);
    std::wstring folder(path.data(), n);
    size_t slash = folder.find_last_of(L"\\/");
    // The separator is kept with the folder, so the name can be appended directly.
    return (slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1)) + name;
}

int run(const Options& o) {
    const std::wstring dllPath = besideThisProgram(L"tovi2_x264cuda.dll");
    hostkit::PluginLibrary library(dllPath.c_str());
    if (!library.loaded()) {
        // Read before anything else, because the conversion and printing below may change the
        // thread's last error.
        const DWORD error = GetLastError();
        std::fprintf(stderr, "tovi2-encode: cannot load %s (error %lu)\n", narrow(dllPath).c_str(), error);
        return 2;
    }
    // Errors thrown by the plug-in are read while its DLL is still loaded: their code
    // lives there.
    try {
        // The status of encode passes straight through; both handlers print and then fall to the
        // final return of 1.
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

// The order matters: the options settle the picture size, checkInput needs that size and may set
// the frame count, and run needs both. A bad input file is thus reported before the DLL is loaded.
int wmain(int argc, wchar_t** argv) {
    Options options;
    if (!parseArgs(argc, argv, options)) {
        usage(stderr);
        return 1;
    }
    if (options.help) {
        // Requested help goes to standard output with status 0; after a bad option the same text
        // follows the error message on standard error.
        usage(stdout);
        return 0;
    }
    if (!options.input.empty()) {
        int status = checkInput(options);
        if (status != 0) return status;
    }
    return run(options);
}
