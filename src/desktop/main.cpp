#include <cstdio>

int main() {
  std::puts("Pawnrise: the desktop front end is not built yet; run `pawnrise script FILE` for headless play.");
  return 0;
}
