/*
 * Fills a byte array from the kernel's random source, then maps each byte to one symbol of the
 * code.
 */
#include "net/room_code.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "net/protocol.h"

namespace pawnrise::net {

std::optional<std::string> new_room_code() {
  // 32 symbols: a byte's low five bits pick one without favouring any.
  constexpr std::string_view kSymbols = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  static_assert(kSymbols.size() == 32);
  std::array<unsigned char, kCodeLength> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0) {
      // A signal cut the call short; `got` is unchanged, so the same remainder is asked for again.
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    got += static_cast<std::size_t>(n);
  }
  std::string code;
  // Eight byte values share each symbol: 200 & 31 is 8, giving 'J'.
  for (unsigned char b : bytes) code.push_back(kSymbols[b & 31]);
  return code;
}

}  // namespace pawnrise::net
