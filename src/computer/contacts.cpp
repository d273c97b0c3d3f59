#include "computer/contacts.h"

namespace volcane {

void scanContacts(gameState&, int, int) {}
void scanAround(gameState&, int) {}
void scanWide(gameState&, int) {}

int contactTotal(const gameState& gs) {
  int total = 0;
  for (const i16 count : gs.contactCount) total += count;
  return total;
}

bool noUsefulContacts(const gameState& gs) {
  for (int list = 0; list < CONTACT_LISTS; ++list)
    if (list != 3 && gs.contactCount[static_cast<std::size_t>(list)] > 0) return false;
  return true;
}

}  // namespace volcane
