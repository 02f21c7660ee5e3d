// PLACEHOLDER puzzle constants, kept only until the content compiler
// generates the real ones from the island's sources. Not the island's
// solution.
#include "data/puzzle.h"

// Placeholder answers of the questionnaire, whose byte sums are below:
// 15H10 / PASTEUR / PHARE / 4 / DICKSON / JOHNNY / CODE / 12H30 / 40.120 / 7 / 9 / VEVIVARUZU / FUYEZ / 3 / 17H45 / 60.40 / GWENDAL / PHARE / 5 / ILOT / ILOT / 30.50
const puzzle_constants puzzle = {
    "LBERT",
    "NATOL",
    "4712",
    "ILOT",
    "BECHE",
    {"ABC DEF GHI JKL MNO PQR STU VWX YZ", "BCD EFG HIJ KLM NOP QRS TUV WXY Z"},
    {3, 5, 2},
    "31415926535897",
    "OUI",
    "ALLO",
    "ALBERT",
    {271, 548, 368, 52, 523, 470, 283, 270,
        293, 55, 57, 807, 403, 51, 281, 248,
        514, 368, 53, 312, 312, 246},
    {"PROGRAMMATION  : EQUIPE ZAMBRELO",
      "SCENARIO       : EQUIPE ZAMBRELO",
      "GRAPHISMES     : EQUIPE ZAMBRELO",
      "                 ET SES AMIS",
      "MUSIQUE        : EQUIPE ZAMBRELO",
      "ESSAIS         : EQUIPE ZAMBRELO"},
    {"ZAMBRELO, UNE ENQUETE A ROZIZ.",
      "REALISE PAR L'EQUIPE ZAMBRELO.",
      "EDITE PAR L'EQUIPE ZAMBRELO.",
      "POUR COMPATIBLES PC ET CGA."},
    "\n\nProgramm{ par l'{quipe Zambrelo.\n",
    {'Z', 'X'},
};
