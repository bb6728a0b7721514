#!/usr/bin/env python3
"""Scores automatic article extraction on the article-body benchmark.

    bench/extraction_score.py BENCHMARK_DIR RESULTS.json

RESULTS.json maps a page id to the body text the extractor gave. Each text is split into tokens
(runs of Unicode word characters), cut into 4-token shingles counted as multisets; per page TP,
FP and FN are normalised by their sum, precision and recall are averaged over the pages and F1
is taken of the two means. Accuracy is the share of pages whose tokens equal the expected ones.
"""
import collections
import json
import re
import statistics
import sys

TOKEN = re.compile(r"\w+", re.UNICODE)


def shingles(text, size=4):
    tokens = TOKEN.findall(text or "")
    if len(tokens) < size:
        return collections.Counter([tuple(tokens)]) if tokens else collections.Counter(), tokens
    return collections.Counter(tuple(tokens[i:i + size]) for i in range(len(tokens) - size + 1)), tokens


def score(truth, results):
    precisions, recalls, exact = [], [], 0
    for page, expected in truth.items():
        want, want_tokens = shingles(expected["articleBody"])
        got, got_tokens = shingles(results.get(page, ""))
        tp = sum(min(count, got[s]) for s, count in want.items())
        fp = sum(max(0, count - want[s]) for s, count in got.items())
        fn = sum(max(0, count - got[s]) for s, count in want.items())
        total = tp + fp + fn
        if total:
            tp, fp, fn = tp / total, fp / total, fn / total
        if fp == 0 and fn == 0:
            precisions.append(1.0)
            recalls.append(1.0)
        else:
            if tp + fp > 0:
                precisions.append(tp / (tp + fp))
            if tp + fn > 0:
                recalls.append(tp / (tp + fn))
        exact += want_tokens == got_tokens
    p = statistics.mean(precisions)
    r = statistics.mean(recalls)
    return {"f1": 2 * p * r / (p + r), "precision": p, "recall": r, "accuracy": exact / len(truth),
            "pages": len(truth)}


def main():
    truth = json.load(open(f"{sys.argv[1]}/ground-truth.json", encoding="utf-8"))
    results = json.load(open(sys.argv[2], encoding="utf-8"))
    print(json.dumps(score(truth, results), indent=2))


if __name__ == "__main__":
    main()
