// Where the remembered password of the online room is kept: the desktop's
// keyring, never the settings file. Tests put a fake in its place.
#pragma once

#include <optional>
#include <string>

namespace tarvelo {

class Llavero {
 public:
  virtual ~Llavero() = default;
  // False when no keyring answers.
  virtual bool GuardaClave(const std::string& usuario, const std::string& clave) = 0;
  // Nothing when the keyring holds no password for that user or does not answer.
  virtual std::optional<std::string> LeeClave(const std::string& usuario) = 0;
  virtual void BorraClave(const std::string& usuario) = 0;
};

// The desktop's keyring (Secret Service, KWallet...). Each call waits for its
// answer, a few seconds at most, letting events run meanwhile.
class LlaveroEscritorio final : public Llavero {
 public:
  bool GuardaClave(const std::string& usuario, const std::string& clave) override;
  std::optional<std::string> LeeClave(const std::string& usuario) override;
  void BorraClave(const std::string& usuario) override;
};

}  // namespace tarvelo
