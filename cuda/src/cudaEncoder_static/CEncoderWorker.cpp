// The encoder's output worker, the flush that ends a stream, disposal and the trial
// session of the availability check.
#include <cstring>
#include <exception>

#include "cudaCommon/CudaDriver.h"
#include "cudaCommon/CudaReport.h"
#include "cudaEncoder_static/CEncoder.h"
#include "cudaEncoder_static/EncoderLog.h"
#include "rilo/CException.h"
#include "rilo/IOutStream.h"
#include "rilo/IThreadManager.h"
#include "rilo/ThreadCallback.h"

namespace cudaEncoder {

void CEncoder::StartEncodeFrameWorker() {
    if (m_worker) return;
    if (!m_workerSignal) {
        encoderLog("CEncoder::StartEncodeFrameWorker -> already disposed!");
        return;
    }
    m_stop = false;
    m_workerSignal->reset();
    // The thread holds no reference to the encoder; the flush joins it first.
    m_worker = rilo::getThreadManager()->createThread(
        rilo::ThreadCallback::member<CEncoder, &CEncoder::PendingEncodeFrame_DoWork>(this));
}

namespace {

/// A message of the output worker. A log that throws must not end the thread; what
/// it would have said is lost, nothing else.
void workerLog(const rilo::String& message, bool isError = false) {
    try {
        encoderLog(message, isError);
    } catch (...) {
    }
}

void workerLog(const char* message, bool isError = false) {
    workerLog(rilo::String::lit(message), isError);
}

void workerReport(NVENCSTATUS status, const char* file, int line) {
    try {
        nvencReport(status, file, line);
    } catch (...) {
    }
}

} // namespace

void CEncoder::PendingEncodeFrame_DoWork() {
    workerLog("CEncoder::PendingEncodeFrame_DoWork() -> output worker starts");
    for (;;) {
        m_workerSignal->wait(10000);
        m_workerSignal->reset();
        // Read before the drain, so that everything queued before the stop was asked
        // for is written. Read after it, a stop could come between the last empty look
        // at the queue and the read, and the stream's last pictures would be dropped.
        const bool stopping = m_stop;
        EncoderThreadData item;
        while (m_work->dequeue(item, 0)) CopyBitStreamData(item);
        if (stopping) break;
    }
    workerLog("CEncoder::PendingEncodeFrame_DoWork() -> ends");
}

void CEncoder::CopyBitStreamData(EncoderThreadData item) {
    EncodeOutputBuffer* output = item.outputBuffer;
    EncodeInputSurfaceInfo* surface = item.inputSurface;
    if (!output) return;
    if (output->waitOnEvent) {
        if (!output->completionEvent) {
            // The driver may still be filling the buffer, so the pair cannot be reused.
            m_outputFailed = true;
            workerLog("CEncoder::CopyBitStreamData() -> should wait for data. But wait handle is missing!");
            return;
        }
        WaitForSingleObject(output->completionEvent, INFINITE);
    }
    if (output->endOfStream) return;
    if (m_settings.interOp && surface) {
        NVENCSTATUS s = m_functions->nvEncUnmapInputResource(m_encoder, surface->inputHandle);
        if (s != NV_ENC_SUCCESS) workerReport(s, __FILE__, __LINE__);
        surface->inputHandle = nullptr;
    }
    NV_ENC_LOCK_BITSTREAM lock;
    std::memset(&lock, 0, sizeof(lock));
    lock.version = NV_ENC_LOCK_BITSTREAM_VER;
    lock.doNotWait = 0;
    lock.outputBitstream = output->bitstreamBuffer;
    NVENCSTATUS s = m_functions->nvEncLockBitstream(m_encoder, &lock);
    if (s != NV_ENC_SUCCESS) {
        // This picture never reaches the stream.
        m_outputFailed = true;
        workerReport(s, __FILE__, __LINE__);
    } else {
        // A failure here (a full disk, a listener or a log that throws) must neither
        // end the worker nor keep the pair: it is logged and remembered, and the stream
        // is reported broken instead of silently short.
        try {
            if (!m_output) {
                encoderLog("CEncoder::CopyBitStreamData() -> Missing output stream!");
            } else {
                m_output->writeFully(lock.bitstreamBufferPtr, static_cast<int>(lock.bitstreamSizeInBytes));
            }
            IEncoderListener* listener = m_listener.get();
            if (listener && (m_lastFrameIndex < 0 || static_cast<int64_t>(lock.frameIdx) != m_lastFrameIndex)) {
                ++m_reportedFrames;
                EncodedFrameInfo info;
                info.frameIndex = lock.frameIdx;
                info.timestamp = lock.outputTimeStamp;
                info.duration = lock.outputDuration;
                info.frameNumber = m_reportedFrames;
                // I and IDR pictures both start a decodable sequence.
                info.isKeyFrame = lock.pictureType == NV_ENC_PIC_TYPE_I || lock.pictureType == NV_ENC_PIC_TYPE_IDR;
                m_lastFrameIndex = lock.frameIdx;
                listener->OnEncodedFrame(info);
            }
        } catch (const rilo::CException& e) {
            m_outputFailed = true;
            try {
                rilo::CStringFormat text(rilo::String::lit(L"CEncoder::CopyBitStreamData() -> output failed (%s): %s"));
                text << e.getName() << e.getDescription();
                workerLog(text.toString(), true);
            } catch (...) {
            }
        } catch (const std::exception& e) {
            m_outputFailed = true;
            try {
                rilo::CStringFormat text(rilo::String::lit(L"CEncoder::CopyBitStreamData() -> output failed: %s"));
                text << rilo::String(e.what());
                workerLog(text.toString(), true);
            } catch (...) {
            }
        } catch (...) {
            m_outputFailed = true;
            workerLog("CEncoder::CopyBitStreamData() -> output failed (unknown error)", true);
        }
        s = m_functions->nvEncUnlockBitstream(m_encoder, output->bitstreamBuffer);
        if (s != NV_ENC_SUCCESS) workerReport(s, __FILE__, __LINE__);
    }
    if (!m_freeOutputs->enqueue(output, -1)) workerLog("CEncoder::CopyBitStreamData() -> Cannot enqueue output surface");
    if (surface && !m_freeSurfaces->enqueue(surface, -1)) {
        workerLog("CEncoder::CopyBitStreamData() -> Cannot enqueue input surface");
    }
}

void CEncoder::ReleaseIOBuffers() {
    for (uint32_t i = 0; i < m_bufferCount; ++i) {
        EncodeInputSurfaceInfo& surface = m_surfaces[i];
        if (!m_settings.interOp) {
            if (surface.inputHandle) m_functions->nvEncDestroyInputBuffer(m_encoder, surface.inputHandle);
        } else {
            // Still mapped when its picture was dropped unwritten.
            if (surface.inputHandle) m_functions->nvEncUnmapInputResource(m_encoder, surface.inputHandle);
            if (surface.registeredResource) m_functions->nvEncUnregisterResource(m_encoder, surface.registeredResource);
            cudaCommon::cuCtxPushCurrent(m_context);
            if (surface.devicePointer) cudaCommon::cuMemFree(surface.devicePointer);
            if (surface.hostPointer) cudaCommon::cuMemFreeHost(surface.hostPointer);
            CUcontext popped = nullptr;
            cudaCommon::cuCtxPopCurrent(&popped);
        }
        std::memset(&surface, 0, sizeof(surface));
        EncodeOutputBuffer& output = m_outputs[i];
        if (output.bitstreamBuffer) m_functions->nvEncDestroyBitstreamBuffer(m_encoder, output.bitstreamBuffer);
        if (output.completionEvent) {
            NV_ENC_EVENT_PARAMS event;
            std::memset(&event, 0, sizeof(event));
            event.version = NV_ENC_EVENT_PARAMS_VER;
            event.completionEvent = output.completionEvent;
            m_functions->nvEncUnregisterAsyncEvent(m_encoder, &event);
            CloseHandle(output.completionEvent);
        }
        std::memset(&output, 0, sizeof(output));
    }
    m_bufferCount = 0;
    if (m_endOfStream.completionEvent) {
        NV_ENC_EVENT_PARAMS event;
        std::memset(&event, 0, sizeof(event));
        event.version = NV_ENC_EVENT_PARAMS_VER;
        event.completionEvent = m_endOfStream.completionEvent;
        m_functions->nvEncUnregisterAsyncEvent(m_encoder, &event);
        CloseHandle(m_endOfStream.completionEvent);
        m_endOfStream.completionEvent = nullptr;
    }
    m_freeSurfaces->clear();
    m_freeOutputs->clear();
}

void CEncoder::ReleaseSessionResources() {
    // What a failed opening made: stop a worker it may have started, then buffers,
    // session and context. The library and the function list stay for a later opening.
    if (m_worker) {
        m_stop = true;
        m_workerSignal->set();
        m_worker->join(0);
        m_worker = nullptr;
    }
    if (m_functions && m_encoder) {
        ReleaseIOBuffers();
        m_functions->nvEncDestroyEncoder(m_encoder);
    }
    m_encoder = nullptr;
    m_destroyFailed = false;
    m_parked->clear();
    if (m_context) {
        cudaCommon::cuCtxDestroy(m_context);
        m_context = nullptr;
    }
    delete[] m_inputFormats;
    m_inputFormats = nullptr;
    m_initialised = false;
}

bool CEncoder::FlushEncoder() {
    if (m_disposed) return false;
    if (!m_initialised) return true;
    if (m_destroyFailed) {
        // A second flush after a failed session destroy: the worker and the buffers
        // are gone already; only the context is left to end.
        if (m_context) {
            cudaCommon::cuCtxDestroy(m_context);
            m_context = nullptr;
        }
        return false;
    }
    bool lost = false;
    std::memset(&m_picParams, 0, sizeof(m_picParams));
    m_picParams.version = NV_ENC_PIC_PARAMS_VER;
    m_picParams.encodePicFlags = NV_ENC_PIC_FLAG_EOS;
    m_picParams.completionEvent = m_async ? m_endOfStream.completionEvent : nullptr;
    NVENCSTATUS status = m_functions->nvEncEncodePicture(m_encoder, &m_picParams);
    if (status == NV_ENC_SUCCESS) {
        if (!m_async) {
            EncoderThreadData parked;
            while (m_parked->dequeue(parked, 0)) {
                if (!QueueOutputWork(parked)) {
                    encoderLog("CEncoder::FlushEncoder() - can not queue remaining encoded frame data set.");
                }
            }
        }
        m_endOfStream.waitOnEvent = m_async;
        EncoderThreadData end = {&m_endOfStream, nullptr, GetTickCount()};
        QueueOutputWork(end);
    } else {
        // The pictures still parked will never be written.
        nvencReport(status, __FILE__, __LINE__);
        EncoderThreadData parked;
        if (m_parked->dequeue(parked, 0)) {
            lost = true;
            m_parked->clear();
        }
    }

    if (m_worker) {
        m_stop = true;
        m_workerSignal->set();
        m_worker->join(0);
        m_worker = nullptr;
    }

    ReleaseIOBuffers();
    status = m_functions->nvEncDestroyEncoder(m_encoder);
    if (status != NV_ENC_SUCCESS) {
        nvencReport(status, __FILE__, __LINE__);
        m_destroyFailed = true; // stays open; a second flush only ends the context
        return false;
    }
    m_encoder = nullptr;
    delete[] m_inputFormats;
    m_inputFormats = nullptr;
    if (m_context) {
        cudaCommon::cuCtxDestroy(m_context);
        m_context = nullptr;
    }
    m_listener.release();
    m_lastFrameIndex = -1;
    m_initialised = false;
    if (m_outputFailed) {
        encoderLog("CEncoder::FlushEncoder() - output was lost while encoding", true);
        return false;
    }
    return !lost;
}

void CEncoder::FreeFunctionList() {
    delete m_functions;
    m_functions = nullptr;
}

void CEncoder::UnloadLibrary() {
    if (m_library) FreeLibrary(m_library);
    m_library = nullptr;
}

void CEncoder::Dispose() {
    FlushEncoder();
    if (m_disposed) return;
    m_disposed = true;
    // A failed opening may have left a session or context behind.
    ReleaseSessionResources();
    m_workerSignal = nullptr;
    m_parked->clear();
    if (m_manager) m_manager->releaseDevice(cudaCommon::ICudaDeviceManager::KIND_NVENC, m_ordinal);
    FreeFunctionList();
    UnloadLibrary();
}

int CEncoder::testEncodeAPI(bool reportErrors, void* externalDevice) {
    if (!reportErrors) cudaCommon::reportNvencErrorsAsErrors = false;
    NVENCSTATUS status = InitEncodeSession(m_ordinal, externalDevice);
    int result;
    if (status == NV_ENC_SUCCESS) {
        result = 1;
    } else if (status == 20 || status == 1 || status == 2 || status == 3 || status == 4 || status == 5) {
        result = 0;
        encoderLog("CEncoder::testEncodeAPI() failed - ERR_GENERIC = NOT supported");
    } else {
        result = -1;
        rilo::CStringFormat text(rilo::String::lit(L"CEncoder::testEncodeAPI() failed with state: %d"));
        text << static_cast<int>(status);
        encoderLog(text.toString());
    }
    rilo::CStringFormat summary(rilo::String::lit(L"CEncoder::testEncodeAPI() - Result: %d (d: %d, i: %d)"));
    summary << result << m_ordinal << static_cast<int>(reinterpret_cast<intptr_t>(externalDevice));
    encoderLog(summary.toString());
    try {
        if (m_functions) {
            if (m_encoder) {
                NVENCSTATUS s = m_functions->nvEncDestroyEncoder(m_encoder);
                if (s != NV_ENC_SUCCESS) nvencReport(s, __FILE__, __LINE__);
                m_encoder = nullptr;
            }
            FreeFunctionList();
        }
        if (m_context) {
            cudaCommon::cuCtxDestroy(m_context);
            m_context = nullptr;
        }
        UnloadLibrary();
    } catch (const rilo::CException& e) {
        rilo::CStringFormat text(rilo::String::lit(L"CEncoder::testEncodeAPI() deinit failed: %s"));
        text << e.getDescription();
        encoderLog(text.toString());
    } catch (const std::exception& e) {
        rilo::CStringFormat text(rilo::String::lit(L"CEncoder::testEncodeAPI() deinit failed: %s"));
        text << rilo::String(e.what());
        encoderLog(text.toString());
    } catch (...) {
        encoderLog("CEncoder::testEncodeAPI() deinit failed: unknown error");
    }
    if (!reportErrors) cudaCommon::reportNvencErrorsAsErrors = true;
    return result;
}

} // namespace cudaEncoder
