// Without the platform's drawing the card board has no pictures.
#include "table/card_board.h"

void CCardBoard::LoadPictures() {}

void CCardBoard::LoadPictures(const std::string&) {}
