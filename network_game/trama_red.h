// Framing of the network game's messages. Every message is "TRV46", a
// two-digit code and a payload whose length the code fixes for the receiving
// role (engine/cola_red.h); there is no terminator and no length field. TCP
// may split a message across reads or join several in one, so the bytes of
// each connection are held until they form whole messages.
#pragma once

#include "engine/cola_red.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// The bytes received on one connection and not yet framed.
class TramaRed {
 public:
  // Adds the bytes of one read and takes out every whole message, in order,
  // with its prefix in capitals. Blanks before a message are skipped. Bytes
  // that cannot begin a message (no prefix, or a code the role never
  // receives) are discarded up to the next prefix, and framing goes on from
  // there; with no prefix after them only a prefix's first bytes at the end
  // are kept. Each run of discarded bytes in a read gives `descartes` one
  // line; an unfinished message is kept for the next read.
  std::vector<std::string> Agrega(std::int16_t rol, std::string_view bytes, std::vector<std::string>& descartes);
  void Vacia() { retenido_.clear(); }
  const std::string& Retenido() const { return retenido_; }

 private:
  std::string retenido_;
};

}  // namespace tarvelo
