#include "H264PcmCoder.h"

#include "H264BitWriter.h"

#include <cstring>

namespace h264pcm {

namespace {

const int LOG2_MAX_FRAME_NUM = 16;
const int LOG2_MAX_POC_LSB = 16;
const int NAL_SLICE = 1;
const int NAL_IDR_SLICE = 5;
const int NAL_SPS = 7;
const int NAL_PPS = 8;

// Levels by the frame-size limit (MaxFS, in macroblocks) of the level table: 5.1 admits
// 36,864 macroblocks (4096x2304), 6 admits 139,264, which covers the encoder's largest
// picture (4096x4096, 65,536 macroblocks). The other limits of a level (macroblock
// rate, bitrate, buffer sizes) are not considered: the stand-in codes every picture
// losslessly and exceeds them at any size.
const int LEVEL_5_1 = 51;
const int LEVEL_5_1_MAX_FRAME_MBS = 36864;
const int LEVEL_6 = 60;

bool hasChromaFormatSyntax(int profileIdc) {
    switch (profileIdc) {
    case 100: case 110: case 122: case 244: case 44: case 83: case 86: case 118: case 128:
        return true;
    default:
        return false;
    }
}

} // namespace

H264PcmCoder::H264PcmCoder(const StreamParams& params)
    : m_params(params), m_mbWidth((params.width + 15) / 16), m_mbHeight((params.height + 15) / 16) {}

size_t H264PcmCoder::maxAccessUnitSize() const {
    // 384 sample bytes and at most a few header bytes per macroblock; the escapes add
    // at most one byte in three; parameter sets and slice header take under 256 bytes.
    const size_t mbs = static_cast<size_t>(m_mbWidth) * static_cast<size_t>(m_mbHeight);
    return mbs * 392 * 3 / 2 + 256;
}

void H264PcmCoder::writeSps(std::vector<uint8_t>& out) const {
    H264BitWriter w;
    w.bits(static_cast<uint32_t>(m_params.profileIdc), 8);
    w.bit(m_params.profileIdc == 66); // constraint_set0
    w.bit(m_params.profileIdc == 66 || m_params.profileIdc == 77); // constraint_set1
    w.bit(false);                                                  // constraint_set2
    w.bit(false);                                                  // constraint_set3
    w.bit(m_params.constraintSet4);
    w.bit(m_params.constraintSet5);
    w.bits(0, 2);
    const long long frameMbs = static_cast<long long>(m_mbWidth) * m_mbHeight;
    w.bits(static_cast<uint32_t>(frameMbs <= LEVEL_5_1_MAX_FRAME_MBS ? LEVEL_5_1 : LEVEL_6), 8); // level_idc
    w.ue(0);       // seq_parameter_set_id
    if (hasChromaFormatSyntax(m_params.profileIdc)) {
        w.ue(1); // chroma_format_idc 4:2:0
        w.ue(0); // bit_depth_luma_minus8
        w.ue(0); // bit_depth_chroma_minus8
        w.bit(false); // qpprime_y_zero_transform_bypass_flag
        w.bit(false); // seq_scaling_matrix_present_flag
    }
    w.ue(LOG2_MAX_FRAME_NUM - 4);
    w.ue(0); // pic_order_cnt_type
    w.ue(LOG2_MAX_POC_LSB - 4);
    w.ue(2); // max_num_ref_frames: the two anchors around B pictures
    w.bit(false); // gaps_in_frame_num_value_allowed_flag
    w.ue(static_cast<uint32_t>(m_mbWidth - 1));
    w.ue(static_cast<uint32_t>(m_mbHeight - 1));
    w.bit(true); // frame_mbs_only_flag
    w.bit(true); // direct_8x8_inference_flag
    // Cropping counts pairs of samples in 4:2:0, so an odd size keeps one extra column/row.
    const int cropRight = (m_mbWidth * 16 - m_params.width) / 2;
    const int cropBottom = (m_mbHeight * 16 - m_params.height) / 2;
    const bool crop = cropRight != 0 || cropBottom != 0;
    w.bit(crop);
    if (crop) {
        w.ue(0);
        w.ue(static_cast<uint32_t>(cropRight));
        w.ue(0);
        w.ue(static_cast<uint32_t>(cropBottom));
    }
    w.bit(true); // vui_parameters_present_flag
    w.bit(false); // aspect_ratio_info_present_flag
    w.bit(false); // overscan_info_present_flag
    w.bit(false); // video_signal_type_present_flag
    w.bit(false); // chroma_loc_info_present_flag
    const bool timing = m_params.frameRateNum != 0 && m_params.frameRateDen != 0;
    w.bit(timing);
    if (timing) {
        w.bits(m_params.frameRateDen, 32);     // num_units_in_tick
        w.bits(m_params.frameRateNum * 2, 32); // time_scale: two ticks per frame
        w.bit(true);                           // fixed_frame_rate_flag
    }
    w.bit(false); // nal_hrd_parameters_present_flag
    w.bit(false); // vcl_hrd_parameters_present_flag
    w.bit(false); // pic_struct_present_flag
    w.bit(true);  // bitstream_restriction_flag
    w.bit(true);  // motion_vectors_over_pic_boundaries_flag
    w.ue(0);      // max_bytes_per_pic_denom
    w.ue(0);      // max_bits_per_mb_denom
    w.ue(16);     // log2_max_mv_length_horizontal
    w.ue(16);     // log2_max_mv_length_vertical
    w.ue(m_params.bPictures ? 1 : 0); // max_num_reorder_frames
    w.ue(2);      // max_dec_frame_buffering
    w.trailingBits();
    w.appendNal(out, 3, NAL_SPS);
}

void H264PcmCoder::writePps(std::vector<uint8_t>& out) const {
    H264BitWriter w;
    w.ue(0);      // pic_parameter_set_id
    w.ue(0);      // seq_parameter_set_id
    w.bit(false); // entropy_coding_mode_flag: CAVLC
    w.bit(false); // bottom_field_pic_order_in_frame_present_flag
    w.ue(0);      // num_slice_groups_minus1
    w.ue(0);      // num_ref_idx_l0_default_active_minus1
    w.ue(0);      // num_ref_idx_l1_default_active_minus1
    w.bit(false); // weighted_pred_flag
    w.bits(0, 2); // weighted_bipred_idc
    w.se(0);      // pic_init_qp_minus26
    w.se(0);      // pic_init_qs_minus26
    w.se(0);      // chroma_qp_index_offset
    w.bit(true);  // deblocking_filter_control_present_flag
    w.bit(false); // constrained_intra_pred_flag
    w.bit(false); // redundant_pic_cnt_present_flag
    w.trailingBits();
    w.appendNal(out, 3, NAL_PPS);
}

void H264PcmCoder::code(std::vector<uint8_t>& out, PictureKind kind, uint32_t displayIndex,
                        const Nv12Picture& picture) {
    const bool idr = kind == PictureKind::Idr || !m_haveIdr;
    const bool reference = kind != PictureKind::B;
    uint32_t frameNum;
    if (idr) {
        if (m_haveIdr)
            m_idrPicId = (m_idrPicId + 1) & 0xffff;
        m_haveIdr = true;
        m_lastIdrIndex = displayIndex;
        frameNum = 0;
        writeSps(out);
        writePps(out);
    } else {
        frameNum = m_nextFrameNum;
    }
    if (reference)
        m_nextFrameNum = (frameNum + 1) & ((1u << LOG2_MAX_FRAME_NUM) - 1);

    const bool intraSlice = idr || kind == PictureKind::I;
    const bool bSlice = !intraSlice && kind == PictureKind::B;
    H264BitWriter w;
    w.ue(0); // first_mb_in_slice
    w.ue(intraSlice ? 7 : bSlice ? 6 : 5); // slice_type, the same for the whole picture
    w.ue(0); // pic_parameter_set_id
    w.bits(frameNum, LOG2_MAX_FRAME_NUM);
    if (idr)
        w.ue(m_idrPicId);
    w.bits((2 * (displayIndex - m_lastIdrIndex)) & ((1u << LOG2_MAX_POC_LSB) - 1), LOG2_MAX_POC_LSB);
    if (bSlice)
        w.bit(true); // direct_spatial_mv_pred_flag
    if (!intraSlice) {
        w.bit(false); // num_ref_idx_active_override_flag
        w.bit(false); // ref_pic_list_modification_flag_l0
        if (bSlice)
            w.bit(false); // ref_pic_list_modification_flag_l1
    }
    if (reference) {
        if (idr) {
            w.bit(false); // no_output_of_prior_pics_flag
            w.bit(false); // long_term_reference_flag
        } else {
            w.bit(false); // adaptive_ref_pic_marking_mode_flag: sliding window
        }
    }
    w.se(0); // slice_qp_delta
    w.ue(1); // disable_deblocking_filter_idc: off

    const uint32_t pcmType = intraSlice ? 25 : bSlice ? 23 + 25 : 5 + 25;
    const int width = m_params.width;
    const int height = m_params.height;
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    uint8_t samples[384];
    for (int my = 0; my < m_mbHeight; ++my) {
        for (int mx = 0; mx < m_mbWidth; ++mx) {
            // Samples outside the picture lie in the cropped margin; they are zero.
            std::memset(samples, 0, sizeof(samples));
            for (int y = 0; y < 16; ++y) {
                const int py = my * 16 + y;
                if (py >= height)
                    break;
                const int px = mx * 16;
                const int n = width - px < 16 ? width - px : 16;
                std::memcpy(samples + y * 16, picture.luma + static_cast<size_t>(py) * picture.lumaPitch + px,
                            static_cast<size_t>(n));
            }
            for (int y = 0; y < 8; ++y) {
                const int cy = my * 8 + y;
                if (cy >= chromaHeight)
                    break;
                const uint8_t* row = picture.chroma + static_cast<size_t>(cy) * picture.chromaPitch;
                for (int x = 0; x < 8; ++x) {
                    const int cx = mx * 8 + x;
                    if (cx >= chromaWidth)
                        break;
                    samples[256 + y * 8 + x] = row[2 * cx];
                    samples[320 + y * 8 + x] = row[2 * cx + 1];
                }
            }
            if (!intraSlice)
                w.ue(0); // mb_skip_run
            w.ue(pcmType);
            w.alignZero(); // pcm_alignment_zero_bit
            w.bytes(samples, sizeof(samples));
        }
    }
    w.trailingBits();
    w.appendNal(out, reference ? 3 : 0, idr ? NAL_IDR_SLICE : NAL_SLICE);
}

} // namespace h264pcm
