// A shared library that the program which cannot start needs: the test removes it.
int InformeBiblioteca() { return 1; }
