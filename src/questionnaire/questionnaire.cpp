// The end-of-day questionnaire: instructions, 22 questions judged by the
// byte sum of the answer, the closing text and T to run it again.
#include "questionnaire/questionnaire.h"

#include "data/puzzle.h"
#include "frame/game_state.h"
#include "screen/console.h"
#include "screen/keyboard.h"

namespace {

constexpr int question_count = 22;

const char* const question_texts[question_count] = {
    "A  quelle  heure  Rizizidive  est-il    mort ? ",
    "Qui a vol{ le v{lo du pasteur ? ",
    "Ou trouve-t-on un pendu ? ",
    "Combien de morts, au total ? ",
    "Qui meurt @ 17H45 ? ",
    "A qui se rapporte l'indice 8 ? ",
    "En quoi est {crit l'indice 6 ? ",
    "A quelle heure Gwendal quitte-il son    domicile ? ",
    "Coordonn{es de la cabane de Johnny ? ",
    "Quelle indice dans la malle ? ",
    "Quel indice chez Macomber ? ",
    "Qui vous appelle au t{l{phone ? ",
    "Que vous dit le fantome ? ",
    "Combien d'indices changent de place ? ",
    "Dickson meurt @ quelle heure ? ",
    "Coordonn{es du tuba ? ",
    "Qui a tu{ Rizizidive ? ",
    "Ou a {t{ pris l'indice 1 ? ",
    "A  quel  indice  se  rapporte  l'indice 22 ? ",
    "Que lit-on sur l'autre morceau du       parchemin ? ",
    "Quid ? ",
    "Coordonn{es du Tr{sor ? ",
};

// Each text of exactly 40 characters fills one line of the window.
const char* const instruction_texts[] = {
    "  Ce programme ne vous indiquera jamais ",
    "la solution compl}te mais il vous permet",
    "de tester un certain nombre de points   ",
    "particuliers.\n",
    "  Pour consid{rer que vous avez fini le ",
    "jeu, il faut avoir vu tous les personna-",
    "ges, tous leurs t{moignages quand ils en",
    "ont plusieurs, et d{couvert l'emplace-  ",
    "ment de chaque indice.\n",
    "  Les r{ponses au questionnaire doivent ",
    "~tre donn{es selon un format sp{cial :\n",
    "- toujours en majuscule\n",
    "- personne : son pr{nom puis son nom\n",
    "- heure : chiffre puis H sans espace\n",
    "- indice : son num{ro seul\n",
    "- liste : mots ou noms s{par{s par /\n",
    "  sans espace\n",
    "- Coordonn{es : s{par{es par un .\n\n\n",
};

const char* const closing_texts[] = {
    "Un concours sera organis{...\n",
    "1er Prix : Un week-end @ Sark !\n",
    "Tenez-vous inform{ en consultant notre\n",
    "serveur t{l{matique (Voir notice).\n\n",
    "Pour relancer le test tapez T, sinon\n",
    "sur n'importe quelle autre touche.",
};

void show_instructions() {
    console_clear();
    console_set_colour(2);
    console_print("          PROGRAMME DE TEST\n\n\n");
    console_set_colour(3);
    for (const char* text : instruction_texts) console_print(text);
}

void show_closing() {
    console_set_colour(3);
    for (const char* text : closing_texts) console_print(text);
}

// Arrows and function keys are passed over.
uint16_t wait_ordinary_key() {
    uint16_t key = 0;
    while (poll_key(key) != ordinary_key) {
    }
    return key;
}

bool wants_again(uint16_t key) { return key == 'T' || key == 't'; }

}  // namespace

void questionnaire() {
    console_set_window(0, 0, 39, 24, 3);
    do {
        show_instructions();
        for (int i = 0; i < question_count; ++i) ask_question(question_texts[i], puzzle.expected_sums[i]);
        show_closing();
    } while (wants_again(wait_ordinary_key()));
}

void ask_question(const char* text, uint16_t expected_sum) {
    console_set_colour(1);
    console_print(text);
    read_line(answer_buffer);
    uint16_t sum = 0;
    for (const uint8_t* p = answer_buffer; *p != 0; ++p) sum = uint16_t(sum + *p);
    console_print(sum == expected_sum ? "\nREPONSE VRAIE\n\n\n" : "\nREPONSE FAUSSE\n\n\n");
}
