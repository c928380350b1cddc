# Reads a libFuzzer merge control file and prints the paths of a few dozen
# inputs that cover most of what all of them cover: each time the input
# that adds the most edges not yet covered (the smaller one on a tie),
# until the best adds fewer than `least` edges or `most` are picked.
#   awk -v most=40 -v least=4 -f pickcorpus.awk <control file>
NR == 1 { files = $1; next }
NR == 2 { next }
NR <= files + 2 { path[NR - 3] = $0; next }
$1 == "STARTED" { size[$2] = $3; next }
$1 == "COV" {
    line = $0
    sub(/^COV [0-9]+ /, "", line)
    edges[$2] = line
}
END {
    for (picked = 0; picked < most; picked++) {
        best = -1
        bestGain = 0
        for (f = 0; f < files; f++) {
            if ((f in taken) || !(f in edges))
                continue
            n = split(edges[f], list, " ")
            gain = 0
            for (i = 1; i <= n; i++)
                if (!(list[i] in seen))
                    gain++
            if (gain > bestGain || (gain == bestGain && best >= 0 && size[f] < size[best])) {
                best = f
                bestGain = gain
            }
        }
        if (best < 0 || bestGain < least)
            break
        taken[best] = 1
        n = split(edges[best], list, " ")
        for (i = 1; i <= n; i++)
            seen[list[i]] = 1
        print path[best]
    }
}
