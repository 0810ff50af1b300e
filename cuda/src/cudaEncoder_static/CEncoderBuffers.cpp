// The encoder's input surfaces and output buffers, and frame submission.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "cudaCommon/CudaDriver.h"
#include "cudaCommon/CudaReport.h"
#include "cudaEncoder_static/CEncoder.h"
#include "cudaEncoder_static/EncoderLog.h"

namespace cudaEncoder {

namespace {

// Adds 31 and clears the low five bits: 1080 becomes 1111, then 1088, while 1920 and 0 stay as
// they are.
uint32_t roundUp32(uint32_t v) {
    return (v + 31u) & ~31u;
}

// Auto-reset matters because events are reused with their buffers: the wait in CopyBitStreamData
// consumes the signal, so the buffer goes back to the pool without an explicit reset.
HANDLE makeCompletionEvent() {
    return CreateEventW(nullptr, FALSE, FALSE, nullptr); // auto-reset, not signalled
}

/// The pairs of a chroma row that both source rows hold; SSE2 when the processor has it.
__attribute__((target("sse2"))) void interleavePairsSse2(unsigned char* dst, const unsigned char* u,
                                                         const unsigned char* v, int count) {
    int i = 0;
    // Sixteen samples of both planes make 32 output bytes. With a count of 35 this loop handles
    // samples 0 to 31 and the plain loop below the last three, so nothing past count is read. The
    // loads and stores are the unaligned kind because row starts follow from widths and pitches.
    for (; i + 16 <= count; i += 16) {
        __m128i uu = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        __m128i vv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i));
        // The low unpack gives u0 v0 to u7 v7, the high one u8 v8 to u15 v15, so the two stores
        // keep the samples in row order.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), _mm_unpacklo_epi8(uu, vv));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i + 16), _mm_unpackhi_epi8(uu, vv));
    }
    for (; i < count; ++i) {
        dst[2 * i] = u[i];
        dst[2 * i + 1] = v[i];
    }
}

// Must give the same bytes as the SSE2 version, as interleaveRow picks either one by processor.
void interleavePairsPlain(unsigned char* dst, const unsigned char* u, const unsigned char* v, int count) {
    for (int i = 0; i < count; ++i) {
        dst[2 * i] = u[i];
        dst[2 * i + 1] = v[i];
    }
}

bool hasSse2() {
    // Asked once and kept, since interleaveRow needs the answer for every chroma row.
    static const bool present = IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != FALSE;
    return present;
}

/// Interleaves one chroma row: dst[2i] = u[i], dst[2i+1] = v[i] for the pairs of a row
/// of the given luma width. An odd width's last pair takes the row's last sample, since
/// the source rows hold none beyond it.
void interleaveRow(unsigned char* dst, const unsigned char* u, const unsigned char* v, int width) {
    // A width of 7 gives 4 pairs but 3 samples in a source row: three pairs are interleaved and
    // the fourth repeats u[2] and v[2]. A width of 0 writes nothing.
    int pairs = (width + 1) / 2;
    int rowSamples = width / 2;
    int full = rowSamples < pairs ? rowSamples : pairs;
    if (hasSse2()) {
        interleavePairsSse2(dst, u, v, full);
    } else {
        interleavePairsPlain(dst, u, v, full);
    }
    for (int i = full; i < pairs; ++i) {
        // With a width of 1 the source row has no sample to repeat, and index -1 would lie before
        // it, so the pair is written as zeros.
        dst[2 * i] = rowSamples > 0 ? u[rowSamples - 1] : 0;
        dst[2 * i + 1] = rowSamples > 0 ? v[rowSamples - 1] : 0;
    }
}

} // namespace

// Both layouts end as luma rows followed by rows of interleaved chroma. Layout 1 brings its chroma
// already interleaved in planes[1] and steps through the source by strides. Any other layout has
// separate chroma planes in planes[1] and planes[2], packed without padding: w bytes to a luma
// row, w / 2 to a chroma row.
void CEncoder::copyPicture(const EncodeFrameConfig& config, unsigned char* destination, uint32_t pitch,
                           int encoderHeight, uint32_t surfaceHeight) {
    const unsigned char* y = static_cast<const unsigned char*>(config.planes[0]);
    const unsigned char* p1 = static_cast<const unsigned char*>(config.planes[1]);
    const unsigned char* p2 = static_cast<const unsigned char*>(config.planes[2]);
    // Chroma starts after the full height of the surface, not after the picture's last row. With a
    // picture of 1080 rows in a surface of 1088, the eight rows between are left untouched.
    unsigned char* chroma = destination + static_cast<size_t>(pitch) * surfaceHeight;
    if (config.layout == 1) {
        // Never more than a surface row: a longer source row would run into the next.
        size_t lumaRow = config.strides[0] < 0 ? 0 : static_cast<size_t>(config.strides[0]);
        // A negative stride counts as 0; cast straight to size_t it would become a huge length,
        // which the clamp below would turn into a full pitch of bytes to read.
        size_t chromaRow = config.strides[1] < 0 ? 0 : static_cast<size_t>(config.strides[1]);
        if (lumaRow > pitch) lumaRow = pitch;
        if (chromaRow > pitch) chromaRow = pitch;
        // The row count is the encoder's height, not config.height, so the source planes must hold
        // that many luma rows and half as many chroma rows.
        for (int r = 0; r < encoderHeight; ++r) {
            std::memcpy(destination + static_cast<size_t>(r) * pitch, y + static_cast<size_t>(r) * config.strides[0],
                        lumaRow);
        }
        for (int c = 0; c < encoderHeight / 2; ++c) {
            std::memcpy(chroma + static_cast<size_t>(c) * pitch, p1 + static_cast<size_t>(c) * config.strides[1],
                        chromaRow);
        }
        return;
    }
    int w = config.width < 0 ? 0 : config.width;
    int h = config.height < 0 ? 0 : config.height;
    // A picture larger than the surface is cut to it, rows and columns alike.
    size_t row = static_cast<size_t>(w) < pitch ? static_cast<size_t>(w) : pitch;
    // The cast is sound because h was raised to at least 0 above. A picture of 1200 rows in a
    // surface of 1088 copies 1088 luma and 544 chroma rows.
    int lumaRows = static_cast<uint32_t>(h) <= surfaceHeight ? h : static_cast<int>(surfaceHeight);
    int chromaRows = h / 2 <= static_cast<int>(surfaceHeight / 2) ? h / 2 : static_cast<int>(surfaceHeight / 2);
    for (int r = 0; r < lumaRows; ++r) {
        std::memcpy(destination + static_cast<size_t>(r) * pitch, y + static_cast<size_t>(r) * w, row);
    }
    // The step between source chroma rows comes from the uncut width, while interleaveWidth limits
    // what is written. Stepping by the cut width would drift away from the row starts whenever the
    // picture is wider than the pitch.
    int half = w / 2;
    int interleaveWidth = static_cast<uint32_t>(w) <= pitch ? w : static_cast<int>(pitch);
    for (int c = 0; c < chromaRows; ++c) {
        interleaveRow(chroma + static_cast<size_t>(c) * pitch, p1 + static_cast<size_t>(c) * half,
                      p2 + static_cast<size_t>(c) * half, interleaveWidth);
    }
}

// Builds the pairs in m_surfaces and m_outputs and puts pointers to them into the free pools. The
// count must not exceed MAX_ENCODE_BUFFERS, the size of both arrays. The session must be open, and
// for interop the context must exist too.
NVENCSTATUS CEncoder::AllocateIOBuffers(int maxWidth, int maxHeight, uint32_t count) {
    // Set before anything is made, so that after a failure part-way ReleaseIOBuffers still visits
    // the pairs already built.
    m_bufferCount = count;
    rilo::CStringFormat text(rilo::String::lit(L"CEncoder::AllocateIOBuffers() = Size (%dx%d @ %d frames)"));
    text << maxWidth << maxHeight << static_cast<int>(count);
    encoderLog(text.toString());
    for (uint32_t i = 0; i < count; ++i) {
        EncodeInputSurfaceInfo& surface = m_surfaces[i];
        // Clears the handles first: ReleaseIOBuffers takes a null handle to mean there is nothing
        // to free.
        std::memset(&surface, 0, sizeof(surface));
        surface.width = static_cast<uint32_t>(maxWidth);
        surface.height = static_cast<uint32_t>(maxHeight);
        if (m_settings.interOp) {
            if (i == 0) {
                rilo::CStringFormat m(rilo::String::lit(L" > CUDA+NVENC InterOp using %d buffers."));
                m << static_cast<int>(count);
                encoderLog(m.toString());
            }
            cudaCommon::cuCtxPushCurrent(m_context);
            size_t pitch = 0;
            // One allocation holds both planes: 1080 luma rows and 540 chroma rows make 1620 rows
            // of the same pitch.
            CUresult cu = cudaCommon::cuMemAllocPitch(&surface.devicePointer, &pitch, maxWidth, maxHeight * 3 / 2, 16);
            // The pitch is the driver's: a host copy it makes too large is refused, not wrapped.
            uint64_t hostBytes = static_cast<uint64_t>(pitch) * static_cast<uint64_t>(maxHeight) * 3 / 2;
            if (cu == CUDA_SUCCESS && hostBytes > SIZE_MAX) cu = CUDA_ERROR_OUT_OF_MEMORY;
            if (cu == CUDA_SUCCESS) cu = cudaCommon::cuMemAllocHost(&surface.hostPointer, static_cast<size_t>(hostBytes));
            // Popped before the result is examined, so the failure return also leaves the thread's
            // context stack as it was.
            CUcontext popped = nullptr;
            cudaCommon::cuCtxPopCurrent(&popped);
            if (cu != CUDA_SUCCESS) {
                cudaCommon::cudaReportError(cu, __FILE__, __LINE__, false);
                return NV_ENC_ERR_GENERIC;
            }
            surface.pitch = static_cast<uint32_t>(pitch);
            surface.resourceType = NV_ENC_INPUT_RESOURCE_TYPE_CUDADEVICEPTR;
            surface.bufferFormat = static_cast<NV_ENC_BUFFER_FORMAT>(1);
            // Registration is done once per surface. EncodeFrame maps the registered resource for
            // each picture, CopyBitStreamData unmaps it, and ReleaseIOBuffers unregisters it.
            NV_ENC_REGISTER_RESOURCE reg;
            std::memset(&reg, 0, sizeof(reg));
            reg.version = NV_ENC_REGISTER_RESOURCE_VER;
            reg.resourceType = NV_ENC_INPUT_RESOURCE_TYPE_CUDADEVICEPTR;
            reg.width = maxWidth;
            reg.height = maxHeight;
            reg.pitch = surface.pitch;
            reg.subResourceIndex = 0;
            reg.resourceToRegister = reinterpret_cast<void*>(surface.devicePointer);
            NVENCSTATUS s = m_functions->nvEncRegisterResource(m_encoder, &reg);
            if (s != NV_ENC_SUCCESS) return nvencReport(s, __FILE__, __LINE__);
            surface.registeredResource = reg.registeredResource;
        } else {
            if (i == 0) {
                rilo::CStringFormat m(rilo::String::lit(L" > System Memory with %d buffers."));
                m << static_cast<int>(count);
                encoderLog(m.toString());
            }
            NV_ENC_CREATE_INPUT_BUFFER create;
            std::memset(&create, 0, sizeof(create));
            create.version = NV_ENC_CREATE_INPUT_BUFFER_VER;
            create.width = roundUp32(static_cast<uint32_t>(maxWidth));
            create.height = roundUp32(static_cast<uint32_t>(maxHeight));
            create.memoryHeap = NV_ENC_MEMORY_HEAP_SYSMEM_CACHED;
            create.bufferFmt = m_bufferFormat == 3 ? static_cast<NV_ENC_BUFFER_FORMAT>(1) : m_bufferFormat;
            NVENCSTATUS s = m_functions->nvEncCreateInputBuffer(m_encoder, &create);
            if (s != NV_ENC_SUCCESS) return nvencReport(s, __FILE__, __LINE__);
            surface.inputHandle = create.inputBuffer;
            // The rounded size is kept, as copyPicture places the chroma by it: for a maximum of
            // 1920x1080 the surface is 1920x1088.
            surface.width = create.width;
            surface.height = create.height;
            surface.bufferFormat = create.bufferFmt;
        }
        m_freeSurfaces->enqueue(&surface, -1);

        EncodeOutputBuffer& output = m_outputs[i];
        std::memset(&output, 0, sizeof(output));
        NV_ENC_CREATE_BITSTREAM_BUFFER bitstream;
        std::memset(&bitstream, 0, sizeof(bitstream));
        bitstream.version = NV_ENC_CREATE_BITSTREAM_BUFFER_VER;
        bitstream.size = 1048576;
        bitstream.memoryHeap = NV_ENC_MEMORY_HEAP_SYSMEM_CACHED;
        NVENCSTATUS s = m_functions->nvEncCreateBitstreamBuffer(m_encoder, &bitstream);
        if (s != NV_ENC_SUCCESS) return nvencReport(s, __FILE__, __LINE__);
        output.bitstreamBuffer = bitstream.bitstreamBuffer;
        output.completionEvent = makeCompletionEvent();
        NV_ENC_EVENT_PARAMS event;
        std::memset(&event, 0, sizeof(event));
        event.version = NV_ENC_EVENT_PARAMS_VER;
        event.completionEvent = output.completionEvent;
        s = m_functions->nvEncRegisterAsyncEvent(m_encoder, &event);
        if (s != NV_ENC_SUCCESS) nvencReport(s, __FILE__, __LINE__);
        m_freeOutputs->enqueue(&output, -1);
    }
    // The end marker has no bitstream buffer and enters no pool. FlushEncoder queues it behind the
    // last pictures, and CopyBitStreamData returns at its flag before locking anything. It has its
    // own event because in asynchronous mode the end of the stream is signalled like a picture.
    std::memset(&m_endOfStream, 0, sizeof(m_endOfStream));
    m_endOfStream.endOfStream = true;
    m_endOfStream.completionEvent = makeCompletionEvent();
    NV_ENC_EVENT_PARAMS event;
    std::memset(&event, 0, sizeof(event));
    event.version = NV_ENC_EVENT_PARAMS_VER;
    event.completionEvent = m_endOfStream.completionEvent;
    NVENCSTATUS s = m_functions->nvEncRegisterAsyncEvent(m_encoder, &event);
    if (s != NV_ENC_SUCCESS) nvencReport(s, __FILE__, __LINE__);
    return s;
}

// Either pointer may be null, for a caller that holds just one half of a pair.
void CEncoder::returnPair(EncodeOutputBuffer* output, EncodeInputSurfaceInfo* surface) {
    if (output) m_freeOutputs->enqueue(output, -1);
    if (surface) m_freeSurfaces->enqueue(surface, -1);
}

// Takes a surface and an output buffer from the pools, fills the surface, submits it and hands
// both to the output worker, which puts them back once the bitstream is written. From the second
// dequeue on, an exit must either pass the pair on or return it. True means the driver took the
// picture, not that its output has been written.
bool CEncoder::EncodeFrame(const EncodeFrameConfig* config) {
    if (m_disposed) {
        encoderLog("CEncoder::EncodeFrame() - disposed");
        return false;
    }
    if (!m_initialised) {
        // The pools are empty or hold destroyed buffers: never wait on them.
        encoderLog("CEncoder::EncodeFrame() - encoder not open");
        return false;
    }
    if (!config) {
        encoderLog("CEncoder::EncodeFrame() - no EncodeFrameConfig");
        return false;
    }
    // The worker sets this flag on its own thread, so a loss is reported by a later call than the
    // one that submitted the lost picture.
    if (m_outputFailed) {
        encoderLog("CEncoder::EncodeFrame() - output was lost; the stream is broken", true);
        return false;
    }
    EncodeInputSurfaceInfo* surface = nullptr;
    // The worker refills this pool, so waiting here holds the caller to the pace of the encoder
    // and the output stream. At most m_bufferCount pictures are in flight.
    if (!m_freeSurfaces->dequeue(surface, -1)) {
        encoderLog("CEncoder::EncodeFrame() - missing input surcface.");
        return false;
    }
    EncodeOutputBuffer* output = nullptr;
    if (!m_freeOutputs->dequeue(output, -1)) {
        encoderLog("CEncoder::EncodeFrame() - missing encode output buffer.");
        returnPair(nullptr, surface);
        return false;
    }

    unsigned char* destination = nullptr;
    uint32_t pitch = 0;
    // Without interop the picture goes straight into the driver's buffer, with the pitch this lock
    // reports. With interop it goes into the host copy first and is uploaded below.
    if (!m_settings.interOp) {
        NV_ENC_LOCK_INPUT_BUFFER lock;
        std::memset(&lock, 0, sizeof(lock));
        lock.version = NV_ENC_LOCK_INPUT_BUFFER_VER;
        lock.inputBuffer = surface->inputHandle;
        NVENCSTATUS s = m_functions->nvEncLockInputBuffer(m_encoder, &lock);
        if (s != NV_ENC_SUCCESS) {
            nvencReport(s, __FILE__, __LINE__);
            encoderLog(" > CEncoder::LockInputBuffer() - unable to lock buffer.");
            returnPair(output, surface);
            return false;
        }
        destination = static_cast<unsigned char*>(lock.bufferDataPtr);
        pitch = lock.pitch;
    } else {
        destination = static_cast<unsigned char*>(surface->hostPointer);
        pitch = surface->pitch;
    }

    copyPicture(*config, destination, pitch, m_encodeHeight, surface->height);

    // The driver's buffer has to be unlocked before it is submitted for encoding.
    if (!m_settings.interOp) {
        if (m_functions->nvEncUnlockInputBuffer(m_encoder, surface->inputHandle) != NV_ENC_SUCCESS) {
            encoderLog(" > CEncoder::UnlockInputBuffer() - unable to unlock buffer.");
        }
    } else {
        cudaCommon::cuCtxPushCurrent(m_context);
        // Uploads the whole surface, padding included, the same size as the host allocation: a
        // pitch of 2048 and a height of 1080 give 3317760 bytes.
        cudaCommon::cuMemcpyHtoD(surface->devicePointer, surface->hostPointer,
                                 static_cast<size_t>(static_cast<uint64_t>(pitch) * surface->height * 3 / 2));
        CUcontext popped = nullptr;
        cudaCommon::cuCtxPopCurrent(&popped);
        NV_ENC_MAP_INPUT_RESOURCE map;
        std::memset(&map, 0, sizeof(map));
        map.version = NV_ENC_MAP_INPUT_RESOURCE_VER;
        map.registeredResource = surface->registeredResource;
        m_functions->nvEncMapInputResource(m_encoder, &map);
        // Kept in the surface because the unmapping happens elsewhere: the worker unmaps this
        // handle and sets it to null, and ReleaseIOBuffers unmaps one that is still set.
        surface->inputHandle = map.mappedResource;
    }

    // The structure is shared with FlushEncoder and reused for every picture, so it is cleared to
    // keep old values out of this submission.
    std::memset(&m_picParams, 0, sizeof(m_picParams));
    m_picParams.version = NV_ENC_PIC_PARAMS_VER;
    m_picParams.inputWidth = surface->width;
    m_picParams.inputHeight = surface->height;
    m_picParams.inputBuffer = surface->inputHandle;
    m_picParams.outputBitstream = output->bitstreamBuffer;
    // Without an event the worker relies on its blocking lock of the bitstream instead.
    m_picParams.completionEvent = m_async ? output->completionEvent : nullptr;
    m_picParams.bufferFmt = surface->bufferFormat;
    // A running picture number, not a clock time; the driver hands it back with the output, and
    // the worker passes it to the listener as the timestamp.
    m_picParams.inputTimeStamp = ++m_inputTimestamp;
    m_picParams.inputDuration = 0;
    m_picParams.encodePicFlags = 0;
    m_picParams.pictureStruct = NV_ENC_PIC_STRUCT_FRAME;
    m_picParams.pictureType = 0; // the driver decides
    // Repeated for each picture because the structure was just cleared; the values are those the
    // session was configured with.
    m_picParams.codecPicParams.h264PicParams.sliceMode = m_config.encodeCodecConfig.h264Config.sliceMode;
    m_picParams.codecPicParams.h264PicParams.sliceModeData = m_config.encodeCodecConfig.h264Config.sliceModeData;

    NVENCSTATUS status = m_functions->nvEncEncodePicture(m_encoder, &m_picParams);
    if (!m_async) {
        // Needing more input is no failure: the driver has the picture but holds its output back,
        // as it does when B-frames are reordered. The pair is parked until a later picture
        // succeeds. If picture 2 needs more input and picture 3 succeeds, the call for 3 queues 2
        // and then 3. What is still parked at the end is queued by FlushEncoder.
        if (status == NV_ENC_SUCCESS || status == NV_ENC_ERR_NEED_MORE_INPUT) {
            EncoderThreadData item = {output, surface, GetTickCount()};
            output->waitOnEvent = false;
            m_parked->enqueue(item, -1);
            if (status == NV_ENC_ERR_NEED_MORE_INPUT) return true;
            EncoderThreadData parked;
            while (m_parked->dequeue(parked, 0)) {
                parked.postedAt = GetTickCount();
                if (!QueueOutputWork(parked)) {
                    encoderLog("CEncoder::EncodeFrame() - can not queue the encoded frame data set (1) for the "
                               "output worker.");
                }
            }
            return true;
        }
        nvencReport(status, __FILE__, __LINE__);
        returnPair(output, surface);
        return false;
    }
    if (status == NV_ENC_SUCCESS) {
        // Success here means submitted, not finished. The flag must be set before the item is
        // queued, since the worker may read it at once.
        output->waitOnEvent = true;
        EncoderThreadData item = {output, surface, GetTickCount()};
        if (!QueueOutputWork(item)) {
            encoderLog("CEncoder::EncodeFrame() - can not queue the encoded frame data set (2) for the output worker.");
        }
        return true;
    }
    nvencReport(status, __FILE__, __LINE__);
    // A refused picture is not in the driver's hands, and pairs kept out of the pools
    // would starve later pictures. 17 is not an answer of this mode; should it come,
    // the driver may still hold the pair, so it is not reused.
    if (status != NV_ENC_ERR_NEED_MORE_INPUT) returnPair(output, surface);
    return false;
}

namespace {

// Takes out up to 32 entries and puts them back in the order they came, so a first-in, first-out
// queue ends as it began. The bound is tested before the dequeue, which keeps the write inside the
// array.
template <class T>
uint32_t countByCycling(cudaCommon::TSizedQueue<T, 32>& queue) {
    T items[MAX_ENCODE_BUFFERS];
    uint32_t n = 0;
    while (n < static_cast<uint32_t>(MAX_ENCODE_BUFFERS) && queue.dequeue(items[n], 0)) ++n;
    for (uint32_t i = 0; i < n; ++i) queue.enqueue(items[i], -1);
    return n;
}

} // namespace

void CEncoder::freePoolCounts(uint32_t& surfaces, uint32_t& outputs) {
    surfaces = countByCycling(*m_freeSurfaces);
    outputs = countByCycling(*m_freeOutputs);
}

// The item goes in before the signal is set. The worker resets the signal and then drains the
// queue, so an item added during a drain is taken by that drain or by the next wake. Signalled
// first, the worker could find the queue empty and leave the item until its timed wait runs out.
bool CEncoder::QueueOutputWork(EncoderThreadData& item) {
    bool queued = m_work->enqueue(item, -1);
    m_workerSignal->set();
    return queued;
}

} // namespace cudaEncoder
