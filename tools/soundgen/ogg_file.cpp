#include "ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace soundgen {
namespace {

// Any number serves; a fixed one keeps the output the same from run to run.
constexpr int kStreamSerial = 0x47524446;  // "GRDF"
constexpr int kChunk = 1024;

// Writes the pages that are complete (all of them when flushing); true once the last page
// of the stream has been written.
bool write_pages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
  ogg_page page;
  bool last = false;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    last = last || ogg_page_eos(&page);
  }
  return last;
}

}  // namespace

bool write_ogg(const std::string& path, const Buffer& samples, int sample_rate, float quality) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, sample_rate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "gridfleet-soundgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kStreamSerial);

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  write_pages(stream, out, true);  // the audio starts on a page of its own

  size_t at = 0;
  bool ended = false;
  while (!ended) {
    const size_t n = std::min<size_t>(kChunk, samples.size() - at);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::copy(samples.begin() + static_cast<long>(at),
                samples.begin() + static_cast<long>(at + n), buffer[0]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        if (write_pages(stream, out, false)) ended = true;
      }
    }
    if (n == 0) ended = true;
  }
  write_pages(stream, out, true);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return static_cast<bool>(out);
}

}  // namespace soundgen
