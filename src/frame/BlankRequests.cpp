/*
 * Asks the host for a blank's key or call and sends it messages. Each function fills a new block,
 * passes it to SendToHost and, where there is an answer, reads it from the same block once the
 * send has succeeded.
 */
#include "frame/BlankRequests.h"

#include <string>

#include "frame/Block.h"
#include "frame/HostLink.h"
#include "rtl/Codec.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

constexpr uint32_t kMessageCount = 9;
constexpr uint32_t kMessageText = 13;
constexpr size_t kMessageChars = 256;

constexpr uint32_t kBlankCallLetter = 9;
constexpr uint32_t kBlankCallHandle = 10;

constexpr uint32_t kKeySize = 9;
constexpr uint32_t kKeyLow = 13;
constexpr uint32_t kKeyHigh = 17;

} // namespace

std::optional<tDatabaseKey> AskDatabaseKey(uint32_t blankHandle) {
  Block block(PT_SIZE_hmGetDatabaseKey);
  block.view().setI32(kKeySize, 8);
  // With both halves preset to -1, a host that reports success but writes no key yields the same
  // value as a default tDatabaseKey.
  block.view().setI32(kKeyLow, -1);
  block.view().setI32(kKeyHigh, -1);
  if (!SendToHost(blankHandle, hmGetDatabaseKey, &block.view()))
    return std::nullopt;
  return tDatabaseKey{block.view().i32(kKeyLow), block.view().i32(kKeyHigh)};
}

std::optional<uint32_t> AskBlankCall(uint32_t blankHandle, char letter) {
  Block block(PT_SIZE_hmGetBlankCall);
  block.view().setU8(kBlankCallLetter, static_cast<uint8_t>(letter));
  block.view().setU32(kBlankCallHandle, 0);
  if (!SendToHost(blankHandle, hmGetBlankCall, &block.view()))
    return std::nullopt;
  return block.view().u32(kBlankCallHandle);
}

void SendShowMessage(uint32_t blankHandle, std::string_view text) {
  if (text.empty())
    return;
  // Converted before measuring, because the limit counts Windows-1251 bytes and not UTF-8 bytes.
  const std::string ansi = ToAnsi(text);
  // The count includes the closing zero unless the text is cut: 5 bytes give 6, 256 give 257, and
  // 300 give 256.
  const size_t count = ansi.size() <= kMessageChars ? ansi.size() + 1 : kMessageChars;
  Block block(PT_SIZE_hmShowMessage);
  block.view().setI32(kMessageCount, static_cast<int32_t>(count));
  block.view().setFixedTextAnsi(kMessageText, kMessageChars, std::string_view(ansi).substr(0, kMessageChars));
  SendToHost(blankHandle, hmShowMessage, &block.view());
}

} // namespace pt
