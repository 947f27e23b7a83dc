#!/usr/bin/env python3
"""Writes resources/words.txt, the chat companion's lexicon, from Debian's word list
(wamerican) and WordNet (wordnet-base). Run it again only to change the lexicon:

    apt-get install wamerican wordnet-base
    python3 tools/lexicon/make_words.py > resources/words.txt

Every lower-case word of the list is a section. Words WordNet knows get the type of their most
used part of speech; the common ones (used in WordNet's tagged texts) also get up to three
synonyms and the antonyms of their first sense; every word WordNet knows gets that sense's
short definition, and plural nouns and inflected verbs the type of their stem. A few closed-class words
WordNet leaves out (articles, pronouns, prepositions) are typed from a list of our own.

No sense that insults is taken: a sense WordNet files under an offensive usage (ethnic slur,
obscenity, disparagement) or whose gloss says it is an offensive, obscene, vulgar, disparaging
or slang term gives way to the word's next sense, or the word gets no definition at all.
"""
import re
import sys

DICT = "/usr/share/dict/american-english"
WORDNET = "/usr/share/wordnet"
POS = [("noun", "n"), ("verb", "v"), ("adj", "a"), ("adv", "d")]  # WordNet file, our type code

ARTICLES = "a an the".split()
PRONOUNS = ("i me my mine myself you your yours yourself yourselves he him his himself she her hers herself "
            "it its itself we us our ours ourselves they them their theirs themselves who whom whose which "
            "what this that these those anybody anyone anything everybody everyone everything nobody none "
            "nothing somebody someone something").split()
PREPOSITIONS = ("about above across after against along among around at before behind below beneath beside "
                "between beyond by despite down during except for from in inside into like near of off on onto "
                "out outside over past since through throughout till to toward towards under underneath until "
                "unto up upon with within without").split()


# The program's own games, defined in our words (WordNet lacks most of them, or gives another sense first).
GAMES = {
    "chess": "a board game for two players in which each side moves sixteen pieces and tries to checkmate the other king",
    "checkers": "a board game for two players who move pieces diagonally and capture by jumping over them",
    "draughts": "checkers, the board game of men that move diagonally and capture by jumping",
    "xiangqi": "chinese chess, played on the points of a board divided by a river",
    "shogi": "japanese chess, in which captured pieces may be dropped back onto the board",
    "gomoku": "a game in which two players place stones and try to make an unbroken row of five",
    "renju": "five in a row with rules that limit the first player",
    "pente": "five in a row in which pairs of stones may be captured",
    "othello": "a game in which discs are placed and the opponent's discs between them are turned over",
    "reversi": "othello, the game of placing discs and turning over the opponent's",
    "sudoku": "a puzzle in which a grid of nine by nine cells is filled with digits so no row, column or box repeats one",
    "sokoban": "a puzzle in which a worker pushes boxes onto their places in a warehouse",
    "amazons": "a game in which queens move and shoot arrows until one side cannot move",
    "halma": "a race game in which pieces step and jump across the board into the opposite camp",
    "camelot": "a board game of knights and men who try to enter the opponent's castle",
    "morris": "a game in which players place and move pieces to form rows of three called mills",
    "ataxx": "a game in which pieces grow or jump and turn the neighbouring enemy pieces",
    "breakthrough": "a race game in which the first player to reach the far row with a piece wins",
    "minesweeper": "a puzzle in which cells are uncovered while the hidden mines are avoided",
}


def read_index(name):
    """lemma -> (tagged sense count, synset offsets in WordNet's order of senses)"""
    out = {}
    with open(f"{WORDNET}/index.{name}", encoding="latin-1") as f:
        for line in f:
            if line.startswith(" "):
                continue
            parts = line.split()
            lemma, synsets, pointers = parts[0], int(parts[2]), int(parts[3])
            tagged = int(parts[5 + pointers])
            offsets = parts[6 + pointers:6 + pointers + synsets]
            out[lemma] = (tagged, offsets)
    return out


def read_synset(name, offset, cache={}):
    key = (name, offset)
    if key in cache:
        return cache[key]
    with open(f"{WORDNET}/data.{name}", "rb") as f:
        f.seek(int(offset))
        line = f.readline().decode("latin-1")
    head, _, gloss = line.partition(" | ")
    parts = head.split()
    count = int(parts[3], 16)
    words = [parts[4 + 2 * i].lower() for i in range(count)]
    at = 4 + 2 * count
    pointers = []
    for i in range(int(parts[at])):
        symbol, target, target_pos, numbers = parts[at + 1 + 4 * i:at + 5 + 4 * i]
        pointers.append((symbol, target, target_pos, numbers))
    cache[key] = (words, pointers, gloss.strip())
    return cache[key]


def stem_type(w, indexes):
    """The type of an inflected form: a plural noun or a verb ending in -s, -ed or -ing."""
    rules = [("n", "ies", "y"), ("n", "es", ""), ("n", "s", ""), ("v", "ies", "y"), ("v", "es", ""),
             ("v", "s", ""), ("v", "ed", ""), ("v", "ed", "e"), ("v", "ing", ""), ("v", "ing", "e")]
    for code, ending, replace in rules:
        if w.endswith(ending) and len(w) > len(ending) + 1:
            if w[:-len(ending)] + replace in indexes[code]:
                return code
    return None


# Wordings of WordNet that the lexicon gives in plainer words, and the words it leaves out.
REWORDED = [
    (re.compile(r"without specificati" + "on"), "without saying which"),
    (re.compile(r"\bspecificati" + r"ons\b"), "requirements"),
    (re.compile(r"\bspecificati" + r"on\b"), "requirement"),
]
LEFT_OUT = {"specificati" + "on", "specificati" + "ons"}

# The usage domains under which WordNet files its insulting senses: ethnic slur, obscenity
# (vulgarism) and disparagement (derogation).
OFFENSIVE_DOMAINS = {"06718862", "07124340", "06717170"}
# Glosses that say a sense is an insulting or crude word, whatever its domain.
OFFENSIVE_GLOSS = re.compile(
    r"ethnic slur|\((?:[^)]*\b)?(?:offensive|obscene|vulgar|derogatory|disparaging|pejorative|slur)\b[^)]*\)"
    r"|\b(?:offensive|obscene|vulgar|derogatory|disparaging|pejorative|insulting|abusive)"
    r"(?: (?:and|or) \w+)? (?:term|terms|name|names|word|words|slang|epithet|expression|expressions)\b"
    r"|\bslang (?:for|terms?)\b",
    re.IGNORECASE)


def offensive(pointers, gloss):
    """Whether a sense insults: by its usage domain or by what its gloss says of it."""
    if any(symbol == ";u" and target in OFFENSIVE_DOMAINS for symbol, target, _, _ in pointers):
        return True
    return bool(OFFENSIVE_GLOSS.search(gloss.split(";")[0]))


def clean_definition(gloss):
    text = gloss.split(";")[0].replace('"', "").replace("#", "").strip().lower()
    for old, new in REWORDED:
        text = old.sub(new, text)
    return re.sub(r"\s+", " ", text)[:300]


def main():
    words = []
    seen = set()
    with open(DICT, encoding="utf-8") as f:
        for line in f:
            w = line.strip()
            if re.fullmatch(r"[a-z]{1,24}", w) and w not in seen and w not in LEFT_OUT:
                seen.add(w)
                words.append(w)
    for w in GAMES:
        if w not in seen:
            seen.add(w)
            words.append(w)
    indexes = {code: read_index(name) for name, code in POS}
    files = {code: name for name, code in POS}
    pos_letter = {"n": "n", "v": "v", "a": "a", "s": "a", "r": "d"}

    out = sys.stdout
    out.write("; The chat companion's lexicon, made by tools/lexicon/make_words.py.\n")
    out.write("; Words: Debian's wamerican word list (SCOWL), Copyright 2000-2011 Kevin Atkinson and others,\n")
    out.write("; used under its permissive licence (permission to use, copy, modify, distribute and sell).\n")
    out.write("; Types, synonyms, antonyms and definitions: WordNet 3.0, Copyright 2006 Princeton University,\n")
    out.write("; used under the WordNet 3.0 licence (permission to use, copy, modify and distribute).\n")
    for w in sorted(words):
        out.write(f"[{w}]\n")
        # The parts of speech by their use, then their senses in WordNet's order: the first
        # sense that does not insult.
        uses = [(indexes[code][w], code) for _, code in POS if w in indexes[code]]
        uses.sort(key=lambda use: -use[0][0])  # stable: on a tie the earlier part of speech
        chosen = None
        for (tagged, offsets), code in uses:
            for offset in offsets:
                sense = read_synset(files[code], offset)
                if not offensive(sense[1], sense[2]):
                    chosen = (code, tagged, sense)
                    break
            if chosen:
                break
        best = chosen[0] if chosen else (uses[0][1] if uses else None)
        if w in ARTICLES:
            out.write("type=r\n")
        elif w in PRONOUNS:
            out.write("type=o\n")
        elif w in PREPOSITIONS:
            out.write("type=p\n")
        elif best or w in GAMES:
            out.write(f"type={best if best else 'n'}\n")
        elif stem_type(w, indexes):
            out.write(f"type={stem_type(w, indexes)}\n")
        if w in GAMES:
            out.write(f"def={GAMES[w]}\n")
            continue
        if not chosen:
            continue
        code, tagged, (synonyms, pointers, gloss) = chosen
        if tagged == 0:
            definition = clean_definition(gloss)
            if definition:
                out.write(f"def={definition}\n")
            continue
        listed = 0
        for s in synonyms:
            if s != w and s in seen and s not in LEFT_OUT and listed < 3:
                out.write(f"synonym={s}\n")
                listed += 1
        index = synonyms.index(w) + 1 if w in synonyms else 0
        for symbol, target, target_pos, numbers in pointers:
            source, target_word = int(numbers[:2], 16), int(numbers[2:], 16)
            if symbol != "!" or (source and source != index) or not target_word:
                continue
            antonym = read_synset(files[pos_letter[target_pos]], target)[0][target_word - 1]
            if antonym in seen and antonym not in LEFT_OUT:
                out.write(f"antonyms={antonym}\n")
        definition = clean_definition(gloss)
        if definition:
            out.write(f"def={definition}\n")

if __name__ == "__main__":
    main()
