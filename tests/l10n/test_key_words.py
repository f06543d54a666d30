"""Splitting message keys into words, and the generator's refusal of bad catalogues."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR_DIR = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "src", "l10n", "generator")
sys.path.insert(0, GENERATOR_DIR)

from message_words import key_words, sentence_case, title_case  # noqa: E402


class KeyWords(unittest.TestCase):
    def test_title_case(self):
        cases = {
            "INVOICE": "INVOICE",
            "invoice": "Invoice",
            "createAFreeAccount": "Create A Free Account",
            "last30Days": "Last 30 Days",
            "top5Customer": "Top 5 Customer",
            "openingBalance": "Opening Balance",
            "CustomerDetails": "Customer Details",
            "enterValidOTP": "Enter Valid OTP",
            "last7Days": "Last 7 Days",
            "top5Product": "Top 5 Product",
        }
        for key, text in cases.items():
            with self.subTest(key=key):
                self.assertEqual(title_case(key), text)

    def test_sentence_case(self):
        cases = {
            "enterABrandName": "Enter a brand name",
            "enterValidOTP": "Enter valid OTP",
            "createAFreeAccount": "Create a free account",
            "last30Days": "Last 30 days",
            "signIn": "Sign in",
            "INVOICE": "INVOICE",
        }
        for key, text in cases.items():
            with self.subTest(key=key):
                self.assertEqual(sentence_case(key), text)

    def test_word_boundaries(self):
        self.assertEqual(key_words("HTMLPage"), ["HTML", "Page"])
        self.assertEqual(key_words("roundToNearnessDecimalNumber005"),
                         ["round", "To", "Nearness", "Decimal", "Number", "005"])
        self.assertEqual(key_words("a"), ["a"])


class Generator(unittest.TestCase):
    KEYS = [
        {"key": "addBrand", "case": "title"},
        {"key": "resendOtpSeconds", "text": "Resend OTP in {seconds} seconds",
         "args": [{"name": "seconds", "type": "int"}]},
        {"key": "vat", "text": "VAT", "default": "GST"},
    ]

    def run_generator(self, keys, catalogues):
        with tempfile.TemporaryDirectory() as tmp:
            keys_path = os.path.join(tmp, "keys.json")
            with open(keys_path, "w", encoding="utf-8") as f:
                json.dump(keys, f)
            cat_dir = os.path.join(tmp, "catalogues")
            os.mkdir(cat_dir)
            for code, doc in catalogues.items():
                with open(os.path.join(cat_dir, code + ".json"), "w", encoding="utf-8") as f:
                    f.write(doc if isinstance(doc, str) else json.dumps(doc))
            out = os.path.join(tmp, "out")
            result = subprocess.run(
                [sys.executable, os.path.join(GENERATOR_DIR, "generate_messages.py"),
                 "--keys", keys_path, "--catalogues", cat_dir, "--out", out],
                capture_output=True, text=True)
            english = None
            if result.returncode == 0:
                with open(os.path.join(out, "en.json"), encoding="utf-8") as f:
                    english = json.load(f)
            return result, english

    def test_good_table(self):
        result, english = self.run_generator(
            self.KEYS, {"de": {"locale": "de", "messages": {"vat": "MwSt."}}})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(english["messages"], {
            "addBrand": "Add Brand", "resendOtpSeconds": "Resend OTP in {seconds} seconds", "vat": "VAT"})

    def test_refusals(self):
        bad_catalogues = {
            "unknown key": {"de": {"locale": "de", "messages": {"noSuchKey": "x"}}},
            "wrong locale": {"de": {"locale": "fr", "messages": {}}},
            "unknown placeholder": {"de": {"locale": "de", "messages": {
                "resendOtpSeconds": "Erneut in {sekunden} Sekunden"}}},
            "missing placeholder": {"de": {"locale": "de", "messages": {"resendOtpSeconds": "Erneut"}}},
            "not JSON": {"de": "{"},
            "English by hand": {"en": {"locale": "en", "messages": {}}},
        }
        for name, catalogues in bad_catalogues.items():
            with self.subTest(name=name):
                result, _ = self.run_generator(self.KEYS, catalogues)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("generate_messages:", result.stderr)
        bad_tables = {
            "out of order": list(reversed(self.KEYS)),
            "twice": self.KEYS + [{"key": "vat", "text": "VAT"}],
            "no rule": [{"key": "addBrand"}],
            "hides a member": [{"key": "current", "case": "title"}],
        }
        for name, keys in bad_tables.items():
            with self.subTest(name=name):
                result, _ = self.run_generator(keys, {})
                self.assertNotEqual(result.returncode, 0)


if __name__ == "__main__":
    unittest.main()
