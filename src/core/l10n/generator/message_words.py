"""Turning a message key into its English words.

A new word begins at a capital that follows a small letter or a digit, at a digit that follows a
letter, at a letter that follows a digit, and at the last capital of a run of capitals when a small
letter follows it ("enterValidOTP" -> enter Valid OTP, "HTMLPage" -> HTML Page).
"""


def key_words(key):
    words = []
    current = ""
    for i, c in enumerate(key):
        if i > 0:
            prev = key[i - 1]
            nxt = key[i + 1] if i + 1 < len(key) else ""
            starts = (
                (c.isupper() and (prev.islower() or prev.isdigit()))
                or (c.isdigit() and prev.isalpha())
                or (c.isalpha() and prev.isdigit())
                or (c.isupper() and prev.isupper() and nxt.islower())
            )
            if starts:
                words.append(current)
                current = ""
        current += c
    words.append(current)
    return words


def _capitalised(word):
    return word[:1].upper() + word[1:]


def title_case(key):
    """Every word with its first letter made a capital, the rest unchanged."""
    return " ".join(_capitalised(w) for w in key_words(key))


def sentence_case(key):
    """The first word capitalised, the others in small letters, except words of two or more capitals."""
    words = key_words(key)
    out = [_capitalised(words[0])]
    for w in words[1:]:
        out.append(w if len(w) >= 2 and w.isupper() else w.lower())
    return " ".join(out)
