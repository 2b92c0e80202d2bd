<?xml version="1.0" encoding="UTF-8"?>
<!--
  MARCXML to MnemonicText, for the engine's make: each record becomes its leader line,
  one line per field and a blank line. Elements are matched by their local name, so a
  collection with or without the "marc:" prefix (or without the namespace) reads alike.
  The make reads "$" as a subfield delimiter and "{" as the start of a mnemonic, and in
  the leader, the control fields and the indicators "\" as a blank; those characters
  are written as mnemonics so that every record comes back as it was.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:variable name="eol" select="'&#13;&#10;'"/>

  <xsl:template match="/">
    <xsl:for-each select="//*[local-name() = 'record']">
      <xsl:text>=LDR  </xsl:text>
      <xsl:call-template name="escape">
        <xsl:with-param name="text" select="*[local-name() = 'leader']"/>
        <xsl:with-param name="marked" select="true()"/>
      </xsl:call-template>
      <xsl:value-of select="$eol"/>
      <xsl:for-each select="*[local-name() = 'controlfield' or local-name() = 'datafield']">
        <xsl:value-of select="concat('=', @tag, '  ')"/>
        <xsl:choose>
          <xsl:when test="local-name() = 'controlfield'">
            <xsl:call-template name="escape">
              <xsl:with-param name="text" select="."/>
              <xsl:with-param name="marked" select="true()"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="indicator">
              <xsl:with-param name="value" select="@ind1"/>
            </xsl:call-template>
            <xsl:call-template name="indicator">
              <xsl:with-param name="value" select="@ind2"/>
            </xsl:call-template>
            <xsl:for-each select="*[local-name() = 'subfield']">
              <xsl:text>$</xsl:text>
              <xsl:call-template name="escape">
                <xsl:with-param name="text" select="concat(@code, .)"/>
                <xsl:with-param name="marked" select="false()"/>
              </xsl:call-template>
            </xsl:for-each>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:value-of select="$eol"/>
      </xsl:for-each>
      <xsl:value-of select="$eol"/>
    </xsl:for-each>
  </xsl:template>

  <!-- An indicator holds one character; a missing one is a blank. -->
  <xsl:template name="indicator">
    <xsl:param name="value"/>
    <xsl:call-template name="escape">
      <xsl:with-param name="text" select="substring(concat($value, ' '), 1, 1)"/>
      <xsl:with-param name="marked" select="true()"/>
    </xsl:call-template>
  </xsl:template>

  <!--
    Writes the text with "$", "{" and "}" as mnemonics and, where marked, "\" as
    "{bsol}" and a blank as "\". It recurses once per such character, not once per
    character, so long fields stay shallow.
  -->
  <xsl:template name="escape">
    <xsl:param name="text"/>
    <xsl:param name="marked"/>
    <xsl:variable name="special">
      <xsl:choose>
        <xsl:when test="$marked">${}\ </xsl:when>
        <xsl:otherwise>${}</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="flat" select="translate($text, $special, '$$$$$')"/>
    <xsl:choose>
      <xsl:when test="contains($flat, '$')">
        <xsl:variable name="n" select="string-length(substring-before($flat, '$'))"/>
        <xsl:variable name="c" select="substring($text, $n + 1, 1)"/>
        <xsl:value-of select="substring($text, 1, $n)"/>
        <xsl:choose>
          <xsl:when test="$c = '$'">{dollar}</xsl:when>
          <xsl:when test="$c = '{'">{lcub}</xsl:when>
          <xsl:when test="$c = '}'">{rcub}</xsl:when>
          <xsl:when test="$c = '\'">{bsol}</xsl:when>
          <xsl:otherwise>\</xsl:otherwise>
        </xsl:choose>
        <xsl:call-template name="escape">
          <xsl:with-param name="text" select="substring($text, $n + 2)"/>
          <xsl:with-param name="marked" select="$marked"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
