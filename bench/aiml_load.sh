#!/usr/bin/env bash
# The AIML interpreter at the size of a large set: writes FILES generated AIML files of
# PER categories each (exact words, "_" and "*" patterns, that and topic categories, srai,
# set/get, condition and random templates), loads them with zuvel-chat on its worker thread
# and answers a scripted conversation of LINES lines. zuvel-chat prints the load time, the
# memory the set takes and the answers per second.
#
#   bench/aiml_load.sh                       FILES=70 PER=1400 LINES=2000 (about 98,000 categories)
#   FILES=10 PER=100 bench/aiml_load.sh
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${ZUVEL_BUILD_DIR:-$here/../build}"
chat="$build/bench/zuvel-chat"
files="${FILES:-70}"
per="${PER:-1400}"
lines="${LINES:-2000}"
[[ -x "$chat" ]] || { echo "missing $chat: build the project first" >&2; exit 2; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

echo '<vars><set name="gender">unknown</set></vars>' >"$tmp/vars.xml"
echo '<bots><set name="name">Zuvel</set></bots>' >"$tmp/bot.xml"
cat >"$tmp/subs.xml" <<'SUBS'
<substitutions>
 <substitution><old>\bdon't\b</old><new>do not</new></substitution>
 <substitution><old>\bi'm\b</old><new>i am</new></substitution>
 <substitution><old>,</old><new> </new></substitution>
</substitutions>
SUBS
{
    echo "[vars]"
    echo "vars.xml"
    echo "[bots]"
    echo "bot.xml"
    echo "[subs]"
    echo "subs.xml"
    echo "[aiml]"
    for ((f = 0; f < files; ++f)); do echo "f$f.aiml"; done
} >"$tmp/list.txt"

awk -v files="$files" -v per="$per" -v dir="$tmp" 'BEGIN {
    for (f = 0; f < files; ++f) {
        out = dir "/f" f ".aiml"
        print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<aiml version=\"1.0.1\">" > out
        for (c = 0; c < per; ++c) {
            w1 = "W" (f * 7 + c) % 997; w2 = "V" c % 131; w3 = "U" (c * 13) % 211
            k = c % 8
            if (k == 0) p = w1 " " w2 " " w3
            else if (k == 1) p = w1 " " w2 " *"
            else if (k == 2) p = "* " w2 " " w3
            else if (k == 3) p = "_ " w1 " " w3
            else if (k == 4) p = w1 " * " w3
            else if (k == 5) p = "WHAT IS " w1 " " w2
            else if (k == 6) p = "MY " w1 " IS *"
            else p = w3 " " w1
            if (k == 1) t = "<srai>" w1 " " w2 " " w3 "</srai>"
            else if (k == 2) t = "<random><li>one <star/></li><li>two</li><li>three</li></random>"
            else if (k == 6) t = "<think><set name=\"" w1 "\"><star/></set></think>Your " w1 " is <get name=\"" w1 "\"/>."
            else if (k == 7) t = "<condition name=\"gender\"><li value=\"UNKNOWN\">Hm.</li><li>Yes.</li></condition>"
            else t = "Answer " f " " c " with <bot name=\"name\"/>."
            if (k == 3 && c % 16 == 3)
                print "<topic name=\"T" c % 5 "\"><category><pattern>" p "</pattern><template>" t "</template></category></topic>" > out
            else if (k == 4 && c % 16 == 4)
                print "<category><pattern>" p "</pattern><that>ANSWER *</that><template>" t "</template></category>" > out
            else
                print "<category><pattern>" p "</pattern><template>" t "</template></category>" > out
        }
        print "<category><pattern>*</pattern><template>I see.</template></category>\n</aiml>" > out
        close(out)
    }
}'

# A conversation of generated lines that hit the patterns above and some that do not.
awk -v lines="$lines" -v per="$per" -v files="$files" 'BEGIN {
    print "Alice"
    for (i = 0; i < lines; ++i) {
        f = i % files; c = (i * 37) % per
        w1 = "w" (f * 7 + c) % 997; w2 = "v" c % 131; w3 = "u" (c * 13) % 211
        k = i % 6
        if (k == 0) print w1 " " w2 " " w3
        else if (k == 1) print w1 " " w2 " and more words here"
        else if (k == 2) print "well then, " w2 " " w3
        else if (k == 3) print "what is " w1 " " w2 "? my " w1 " is blue."
        else if (k == 4) print "I don'\''t know what to say about " w3
        else print "hello there, how are you today"
    }
}' >"$tmp/conversation.txt"

echo "files $files, categories per file $per, lines $(wc -l <"$tmp/conversation.txt")"
"$chat" --list "$tmp/list.txt" <"$tmp/conversation.txt" >"$tmp/answers.txt"
echo "answers: $(grep -c . "$tmp/answers.txt") non-empty"
