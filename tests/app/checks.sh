# The checks of the install and package tests: each prints "ok: WHAT" or "FAILED: WHAT" with the
# command's output, and a failure sets failed=1 for the script's exit status.
failed=0
check() { # what, then the command; prints the command's output only when it fails
    local what=$1
    shift
    local output
    if output=$("$@" 2>&1); then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        echo "$output"
        failed=1
    fi
}
