// The title-and-credits screen and the prologue.
#include "presentation/presentation.h"

#include "data/puzzle.h"
#include "screen/console.h"

namespace {

constexpr int text_column = 2;

}  // namespace

void show_credits() {
    print_at("        ZAMBRELO", text_column, 2, 2);
    print_at("         _______________ ", text_column, 3, 2);
    static const int credit_rows[6] = {7, 9, 11, 12, 14, 16};
    for (int i = 0; i < 6; ++i) print_at(puzzle.credit_lines[i], text_column, credit_rows[i], 3);
    for (int i = 0; i < 4; ++i) print_at(puzzle.notice_lines[i], text_column, 20 + i, 1);
}

void show_prologue() {
    struct line {
        int row, colour;
        const char* text;
    };
    static const line prologue[] = {
        {3, 2, "            PROLOGUE"},
        {7, 3, "UN MEURTRE A ETE COMMIS A ROZIZ !"},
        {8, 3, "CONNAISSANT VOTRE REPUTATION DE "},
        {9, 3, "FIN LIMIER, ON A FAIT APPEL A VOUS."},
        {11, 3, "IL EST ONZE HEURES. DANS QUELQUES"},
        {12, 3, "MINUTES VOUS SEREZ SUR L'ILE,"},
        {13, 3, "L'AFFAIRE NE FAIT QUE COMMENCER !"},
        {15, 3, "MAIS VOTRE PLANNING EST CHARGE..."},
        {16, 3, "UNE AUTRE ENIGME VOUS ATTEND EN"},
        {17, 3, "ITALIE. LE BATEAU PART A DIX-NEUF"},
        {18, 3, "HEURES. TOUT DEVRA ETRE ELUCIDE."},
        {21, 3, "               BONNE CHANCE !"},
    };
    for (const line& l : prologue) print_at(l.text, text_column, l.row, l.colour);
}
