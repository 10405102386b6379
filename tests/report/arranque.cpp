// Ties the program to its shared library, so that it cannot start without it.
int InformeBiblioteca();

namespace {
[[maybe_unused]] const int enlazada = InformeBiblioteca();
}  // namespace
