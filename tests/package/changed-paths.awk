# Reads a trace of one process from `strace -f -y` and prints the path of everything its successful calls
# changed: made, written, renamed or linked (both names), removed, its mode, owner or times set. A name
# relative to a folder handle takes the folder that -y printed; one relative to the working folder takes the
# folder the process was started in (-v start=FOLDER) or last changed to.
function join(base, name) {
    if (name ~ /^\//)
        return name
    sub(/^\.\//, "", name)
    return base "/" name
}

BEGIN {
    cwd = start
}

# Failed calls change nothing.
$0 !~ /\) += [0-9]+(<[^>]*>)?$/ {
    next
}

{
    call = $2
    sub(/\(.*/, "", call)
    # Each quoted name, with the folder handle before it when there is one.
    n = 0
    rest = $0
    while (match(rest, /(([0-9]+|AT_FDCWD)<[^>]*>, )?"[^"]*"/)) {
        piece = substr(rest, RSTART, RLENGTH)
        rest = substr(rest, RSTART + RLENGTH)
        base[++n] = cwd
        if (match(piece, /^[^"]*<[^>]*>/))
            base[n] = substr(piece, index(piece, "<") + 1, RLENGTH - index(piece, "<") - 1)
        name[n] = substr(piece, index(piece, "\"") + 1)
        sub(/"$/, "", name[n])
    }
    if (call == "chdir") {
        cwd = join(cwd, name[1])
        next
    }
    if (call ~ /^open/ && $0 !~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/)
        next
    # A symbolic link's first name is only the text it holds.
    for (i = call ~ /^symlink/ ? n : 1; i <= n; ++i)
        print join(base[i], name[i])
}
